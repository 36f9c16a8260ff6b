#pragma once
// The home screen of the main scene: the account as a profile page (follower
// total, post count, "@name", the profile picture) and the buttons into the
// post start screen, the picture picker, the options and the debug panel. On
// every load of the main scene it folds the followers of the last stage into
// the lasting total and saves. UI_MainMenu_Posts is the gallery under it.

#include <cstdint>
#include <optional>

#include "engine/runtime/game_api.h"

namespace tp {

class Button;
class Image;
class RectTransform;
class Text;
class UI_Option;
class UI_Profile;
class UI_StartPlat;

class UI_MainMenu : public Component {
 public:
  Ref<Text> totalFollowersText;
  Ref<Text> totalPostsText;
  Ref<Text> UserName;
  Ref<Image> profileImage;
  Ref<UI_Option> optionUI;
  Ref<UI_StartPlat> platStartUI;
  Ref<UI_Profile> profileUI;
  Ref<GameObject> debugUI;

  void Start() override;
  void Update() override;

  void OnOption();
  void OnStartPlat();
  // The picker's unlocks follow the total at the moment it first opens.
  void OnClickProfileUI();
  // Progress only: the name, the picture and the switches stay. The texts and
  // tiles keep the old figures until the main scene is next loaded.
  void OnResetScore();
  void OnClickDebug();

 private:
  std::int32_t totalFollowers = 0;
};

class UI_MainMenu_Posts : public Component {
 public:
  Ref<RectTransform> parent;
  Ref<Button> startPost;
  // The tile template (a prefab), copied for every post.
  Ref<Button> picture;
  std::vector<Ref<Button>> pictures;

  void Update() override;
  // Adds the tiles of posts that have none yet, newest first behind startPost.
  void CreatePosts();

 private:
  // A post index with no picture in the catalogue, logged once: the gallery
  // stops before it and adds no tile for it or any later post.
  std::optional<std::int32_t> missingPost_;
};

}  // namespace tp
