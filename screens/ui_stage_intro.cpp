#include "screens/ui_stage_intro.h"

#include "core/sound_mgr.h"

namespace tp {

void UI_StageIntro::Start() {
  // The intro borrows the first effect slot, the match sound.
  SoundMgr::PlayEffect("Intro", SoundName::MatchSuccess);
}

}  // namespace tp
