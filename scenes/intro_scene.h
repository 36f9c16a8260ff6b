#pragma once
// The intro scene (build index 0): the logo over a soft backdrop, the intro
// sound 1.6 s in, the player save made on a first start, and "MainScene" at 5 s.

namespace tp {

class Runtime;

void buildIntroScene(Runtime& runtime);

}  // namespace tp
