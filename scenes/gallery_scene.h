#pragma once
// The content gallery: every character kind and every picture on one sheet,
// for reviewing the game's look.

namespace tp {

class Runtime;

void buildGalleryScene(Runtime& runtime);

}  // namespace tp
