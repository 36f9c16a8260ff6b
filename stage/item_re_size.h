#pragma once
// A resize area: a character that lands in it walks again at full size.

#include "engine/runtime/game_api.h"

namespace tp {

class ItemReSize : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tp
