#pragma once
// The options screen: the music and effect switches, the user name field with
// its rules (12 characters of a-z, A-Z, 0-9 and _), the way to the credits and
// the exit. Every change is saved at once. UI_Credit is the credits panel.

#include <string>

#include "engine/runtime/game_api.h"

namespace tp {

class Image;
class InputField;
class Text;

class UI_Option : public Component {
 public:
  Ref<Image> BGMoff;
  Ref<Image> EffectSoundOff;
  Ref<Text> userNameText;
  Ref<InputField> changeUserName;
  Ref<GameObject> Credit;
  // The question before the progress is deleted (UI_ResetQuestion).
  Ref<GameObject> resetQuestion;
  // The name's Save button label: "Saved" for a moment after a store.
  Ref<Text> saveLabel;
  static constexpr float kSavedSeconds = 1.5f;

  static constexpr int kNameLimit = 12;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void OnClickUserNameEdit();
  // Heard from the next scene on: the music playing now goes on.
  void OnClickMusic();
  void OnclickEffect();
  void OnClickCredit();
  // Asks before the progress is deleted; only the question's Delete resets.
  void OnClickReset();
  void OnClickExit();
  void OnClickBack();

  // The text with every character outside a-z, A-Z, 0-9 and _ removed.
  static std::string filterName(const std::string& text);

 private:
  void onNameChanged(const std::string& text);
  void showSaved(bool saved);
  float savedLeft_ = 0.0f;
};

class UI_Credit : public Component {
 public:
  void OnClickBack();
};

}  // namespace tp
