#pragma once
// The promotional scene (build index 2, "PromoScene"): a character on a small
// stage runs the six-phase show while a follower counter climbs beside it. No
// scene of the game loads it; it is opened with --scene PromoScene.

namespace tp {

class Runtime;

void buildPromoScene(Runtime& runtime);

}  // namespace tp
