#pragma once
// InterstitialAd: a full-screen ad the player can close after a short while.

#include <string>

#include "engine/adsdk/full_screen_ad.h"

namespace tp {

class InterstitialAd final : public FullScreenAd {
 public:
  explicit InterstitialAd(std::string adUnitId);
};

}  // namespace tp
