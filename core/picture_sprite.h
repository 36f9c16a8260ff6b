#pragma once
// The UI sprite of a catalogue picture, loaded once per file.

#include <memory>

#include "core/image_data.h"

namespace tp {

class Sprite;

std::shared_ptr<Sprite> spriteOf(const Picture& picture);

}  // namespace tp
