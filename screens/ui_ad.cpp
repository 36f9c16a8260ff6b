#include "screens/ui_ad.h"

#include "stage/stage_mgr.h"

namespace tp {

void UI_Ad::GetReward() {
  gameObject()->setActive(false);
  if (StageMgr* stage = StageMgr::Instance(); stage && stage->ClearPanel) stage->ClearPanel->setActive(true);
}

}  // namespace tp
