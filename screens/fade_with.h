#pragma once
// FadeWith: fades its object's DrawGroup, and so everything under it, with the
// alpha of another image: the intro panel's splash fades with the panel it
// lies on, instead of staying solid until the panel goes.

#include "engine/runtime/game_api.h"

namespace tp {

class Image;

class FadeWith : public Component {
 public:
  Ref<Image> source;

  void LateUpdate() override;
};

}  // namespace tp
