#pragma once
// The account header over a running stage: profile picture, user name,
// followers won in this stage, the pause button. Child 1 is the comment area.

#include "engine/runtime/game_api.h"
#include "stage/follower_board.h"

namespace tp {

class FirstTip;
class Image;
class Text;

// followerScore (from FollowerBoard) holds the followers won in this stage.
class UI_TopPanel : public FollowerBoard {
 public:
  Ref<GameObject> PausePanel;
  Ref<Image> profileImage;
  Ref<Text> userNameText;
  Ref<Text> followerText;
  // The first timed stage's tip, shown when play starts.
  Ref<FirstTip> timeTip;

  void Start() override;
  void Update() override;
  // Bound to the pause button.
  void OnPause();
  // Leaving the game while it runs (the window loses focus, the app goes to
  // the background) pauses it as the button does; coming back stays paused.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

 private:
  void pauseWhilePlaying();
};

}  // namespace tp
