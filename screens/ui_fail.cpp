#include "screens/ui_fail.h"

namespace tp {

void UI_Fail::GetFailReward() {
  gameObject()->setActive(false);
}

}  // namespace tp
