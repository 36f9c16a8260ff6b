#pragma once
// DrawGroup: how an object and everything under it draws. Its alpha fades the
// whole group at once (a panel with its pictures and labels), and its scale
// grows or shrinks the group around its rectangle's centre while it draws: a
// short pop that moves no layout and never lays text out again, so nothing is
// made anew while it runs. Presses still land where the layout puts things.

#include "engine/runtime/component.h"

namespace tp {

class DrawGroup final : public Component {
 public:
  float alpha = 1.0f;  // 0 hides the group, 1 draws it as it is
  float scale = 1.0f;  // around the centre of the object's rectangle
};

}  // namespace tp
