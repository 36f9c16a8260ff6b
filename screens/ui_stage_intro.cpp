#include "screens/ui_stage_intro.h"

#include "core/sound_mgr.h"

namespace tp {

void UI_StageIntro::Start() {
  // The intro borrows the first effect slot, the match sound.
  SoundMgr* sound = SoundMgr::Instance();
  sound->SFXPlay("Intro", sound->effectSoundList.at(static_cast<size_t>(SoundName::MatchSuccess)), 1.0f);
}

}  // namespace tp
