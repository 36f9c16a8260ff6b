#include "stage/combo_system.h"

#include <fmt/format.h>

#include "engine/gfx/particle_emitter.h"
#include "engine/ui/text.h"
#include "stage/stage_mgr.h"

namespace tp {

void ComboSystem::Start() {
  text = gameObject()->getComponent<Text>();
  currentCombo = 0;
  comboTime = StageMgr::Instance()->comboTimer;
}

void ComboSystem::IsCombo(bool value) {
  StageMgr* stage = StageMgr::Instance();
  currentComboTimer = 0.0f;
  isCombo = value;
  if (value) {
    comboPaticle->play();
    currentCombo += 1;
    if (stage->comboTimer > stage->minComboTimer) {
      stage->comboTimer -= stage->downComboTimer;
      rateTime += 1.0f;
      comboPaticle->rateOverTime = rateTime;
    } else if (stage->comboTimer < stage->minComboTimer) {
      stage->comboTimer = stage->minComboTimer;
    }
    return;
  }
  stage->comboTimer = comboTime;
  rateTime = 1.0f;
  currentCombo = 0;
  comboPaticle->stop();
}

void ComboSystem::Update() {
  if (isCombo) {
    currentComboTimer += Time::deltaTime();
    if (currentComboTimer >= StageMgr::Instance()->comboTimer) IsCombo(false);
  }
  text->text = fmt::format("Combo x {0}", currentCombo);
  // The label shows only while a combo runs; it is hidden by its transparency
  // because this component lives on the label's object.
  text->color.a = currentCombo > 0 ? 1.0f : 0.0f;
}

}  // namespace tp
