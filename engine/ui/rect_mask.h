#pragma once
// RectMask: the children of its object are drawn only inside its rectangle
// and take presses only there. (A ScrollRect and an InputField clip their
// children the same way by themselves.)

#include "engine/runtime/component.h"

namespace tp {

class RectMask final : public Component {};

}  // namespace tp
