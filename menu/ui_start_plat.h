#pragma once
// The post start screen: a preview of the coming post (the account, its
// number, its picture and the stage table's follower figure) with Boost Post,
// which loads the post's stage one second later, and a back button. It serves
// in the main scene and, as the clear screen's next step, in a stage scene.

#include <cstdint>
#include <optional>

#include "engine/runtime/game_api.h"

namespace tp {

class Image;
class Text;

class UI_StartPlat : public Component {
 public:
  Ref<Text> userName;
  Ref<Text> curPost;
  Ref<Text> followerIndex;
  Ref<Image> profileImage;
  Ref<Image> postImage;

  void Update() override;

  // The stage loads one second of game time after the press, with Posts read
  // then; leaving the screen before that cancels it. The button stays enabled.
  void OnClickBoostPost();
  void OnClickBack();

 private:
  Routine coBoost();
  // The last post index with no picture or no stage figure, logged once.
  std::optional<std::int32_t> reportedPost_;
};

}  // namespace tp
