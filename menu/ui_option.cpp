/*
 * Mirrors the record's switches and name in the options widgets and writes changes back. Start
 * fills the widgets from the record; afterwards the two switches and the name's Save button change
 * the record and save it. Typed text goes through filterName on each change, so the Save button
 * reads a field that is already filtered. A countdown in unscaled time turns the "Saved" label
 * back.
 */
#include "menu/ui_option.h"

#include "core/game_manager.h"
#include "core/sound_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace tp {

std::string UI_Option::filterName(const std::string& text) {
  // Byte by byte: every byte of a character outside ASCII is 0x80 or above, so
  // such a character goes as a whole.
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // In UTF-8 "Zoé_1" holds the two bytes 0xC3 0xA9 for the é; both fail the test and "Zo_1" is
    // left.
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (keep) out.push_back(ch);
  }
  return out;
}

void UI_Option::Start() {
  const GameData& data = *GameManager::Instance()->gameData;
  // The image marks the switch as off, so it is active when the stored value is false.
  BGMoff->gameObject()->setActive(!data.BGMSound);
  EffectSoundOff->gameObject()->setActive(!data.EffectSound);
  InputField& field = *changeUserName;
  field.setCharacterLimit(kNameLimit);
  // Added before the setText below, or the stored name would reach the field unfiltered.
  field.onValueChanged.addListener([self = Ref<UI_Option>(this)](const std::string& text) {
    if (UI_Option* o = self.get()) o->onNameChanged(text);
  });
  // The limit cuts first, then the filter runs, as on any change.
  field.setText(data.UserName);
}

void UI_Option::onNameChanged(const std::string& text) {
  // Filtering a filtered name gives the same name, so a repeated change event sets the same text
  // again.
  changeUserName->setText(filterName(text));
}

void UI_Option::OnClickUserNameEdit() {
  GameManager* gm = GameManager::Instance();
  gm->gameData->UserName = changeUserName->text();
  gm->SaveRecord();
  showSaved(true);
}

void UI_Option::showSaved(bool saved) {
  savedLeft_ = saved ? kSavedSeconds : 0.0f;
  if (Text* label = saveLabel.get()) label->text = saved ? "Saved" : "Save";
}

void UI_Option::Update() {
  if (savedLeft_ <= 0.0f) return;
  savedLeft_ -= Time::unscaledDeltaTime();
  if (savedLeft_ <= 0.0f) showSaved(false);
}

void UI_Option::OnDisable() {
  // Closed during the countdown, the screen opens with "Save" again instead of finishing the old
  // wait.
  if (savedLeft_ > 0.0f) showSaved(false);
}

void UI_Option::OnClickMusic() {
  SoundMgr::PlayButtonClick();
  GameManager* gm = GameManager::Instance();
  GameData& data = *gm->gameData;
  // Reads the switch before it flips: true here means the music is being turned off, so the mark
  // shows. Below the flip it would be inverted.
  BGMoff->gameObject()->setActive(data.BGMSound);
  data.BGMSound = !data.BGMSound;
  gm->SaveRecord();
}

void UI_Option::OnclickEffect() {
  GameManager* gm = GameManager::Instance();
  GameData& data = *gm->gameData;
  EffectSoundOff->gameObject()->setActive(data.EffectSound);
  data.EffectSound = !data.EffectSound;
  gm->SaveRecord();
}

void UI_Option::OnClickCredit() {
  SoundMgr::PlayButtonClick();
  Credit->setActive(true);
}

void UI_Option::OnClickReset() {
  SoundMgr::PlayButtonClick();
  if (GameObject* question = resetQuestion.get()) {
    question->setActive(true);
  } else {
    Debug::logError("UI_Option: no reset question to ask; nothing was deleted");
  }
}

void UI_Option::OnClickExit() {
  SoundMgr::PlayButtonClick();
  GameManager::Instance()->SaveRecord();
  Application::Quit();
}

void UI_Option::OnClickBack() {
  SoundMgr::PlayButtonClick();
  gameObject()->setActive(false);
}

void UI_Credit::OnClickBack() {
  SoundMgr::PlayButtonClick();
  gameObject()->setActive(false);
}

}  // namespace tp
