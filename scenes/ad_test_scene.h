#pragma once
// The ad test scene: three test panels that drive the ad SDK by hand.

namespace tp {

class Runtime;

void buildAdTestScene(Runtime& runtime);

}  // namespace tp
