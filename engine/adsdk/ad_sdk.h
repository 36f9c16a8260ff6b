#pragma once
// The ad SDK as the game sees it: the global entry points and the two kinds of
// ad object. Nothing here says which network serves the ads.

#include "engine/adsdk/ad_network.h"
#include "engine/adsdk/ad_types.h"
#include "engine/adsdk/interstitial_ad.h"
#include "engine/adsdk/rewarded_ad.h"
