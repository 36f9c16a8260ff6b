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
class ScrollRect;
class Text;
class UI_Option;
class UI_PostView;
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
  // Progress only: the name, the picture and the switches stay. Asked first
  // (UI_ResetQuestion); the page then shows the new numbers at once.
  void OnResetScore();
  void OnClickDebug();

 private:
  std::int32_t totalFollowers = 0;
  // The follower total and the post count ("-" before the first post).
  void showCounts();
};

// The gallery: a tile per post, newest first behind the start-post tile, each
// with its likes; a tap on a tile opens the post view. Tiles are made a page at
// a time from the newest post down, the next older page once the list is
// scrolled near its end, so a long history opens as fast as a short one.
class UI_MainMenu_Posts : public Component {
 public:
  // Tiles made at a time.
  static constexpr std::int32_t kPage = 60;

  Ref<RectTransform> parent;
  Ref<Button> startPost;
  // The tile template (a prefab), copied for every post: its picture, and a
  // child "Likes" with the count in a child "Text".
  Ref<Button> picture;
  // The tiles made so far, oldest post first.
  std::vector<Ref<Button>> pictures;
  // Opened by a tap on a tile.
  Ref<UI_PostView> postView;
  // The list around the tiles; scrolled near its end, older tiles follow.
  Ref<ScrollRect> scroll;

  void Update() override;
  // Adds the tiles of posts that have none yet: newer posts in front, behind
  // startPost; the next older page at the end once the list nears it.
  void CreatePosts();
  // Takes every post tile away, after a reset.
  void RemovePosts();
  // The posts with tiles: from oldestTile() up to (not including) newestTile().
  std::int32_t oldestTile() const { return oldest_; }
  std::int32_t newestTile() const { return newest_; }

 private:
  // Makes the tile of post j; at the front (behind startPost) or at the end.
  void addTile(std::int32_t j, bool front);
  bool nearTheEnd() const;

  std::int32_t oldest_ = 0;
  std::int32_t newest_ = 0;
  // The first post without a picture, logged once; its tile shows none.
  std::optional<std::int32_t> missingPicture_;
};

}  // namespace tp
