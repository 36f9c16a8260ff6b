#include "menu/ui_main_menu.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/picture_sprite.h"
#include "core/sound_mgr.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "menu/post_thumbnail.h"
#include "menu/ui_option.h"
#include "menu/ui_post_view.h"
#include "menu/ui_profile.h"
#include "menu/ui_start_plat.h"

namespace tp {

// [SECTION] the menu

void UI_MainMenu::Start() {
  GameManager* gm = GameManager::Instance();
  GameData& data = *gm->gameData;
  data.bankFollowers();
  totalFollowers = data.TotalScore;
  gm->SaveRecord();
  showCounts();
  Debug::log(fmt::format("{0}", totalFollowers));
}

void UI_MainMenu::showCounts() {
  const GameData& data = *GameManager::Instance()->gameData;
  totalFollowersText->text = fmt::format("{0}", data.TotalScore);
  totalPostsText->text = data.Posts == 0 ? std::string("-") : fmt::format("{0}", data.Posts);
}

void UI_MainMenu::Update() {
  GameManager* gm = GameManager::Instance();
  UserName->text = "@" + gm->gameData->UserName;
  // An index outside the catalogue shows picture 0 and is logged once by the manager.
  profileImage->sprite = spriteOf(gm->profilePicture());
}

void UI_MainMenu::OnOption() {
  SoundMgr::PlayButtonClick();
  optionUI->gameObject()->setActive(true);
}

void UI_MainMenu::OnStartPlat() {
  SoundMgr::PlayButtonClick();
  platStartUI->gameObject()->setActive(true);
}

void UI_MainMenu::OnClickProfileUI() {
  // Before the picker's first start in this scene, so the total's unlocks show.
  if (UI_Profile* profile = profileUI.get()) profile->profileImageCount();
  SoundMgr::PlayButtonClick();
  profileUI->gameObject()->setActive(true);
}

void UI_MainMenu::OnResetScore() {
  GameManager* gm = GameManager::Instance();
  gm->gameData->resetProgress();
  totalFollowers = 0;
  gm->SaveRecord();
  // The page shows what is left at once: no posts, no followers, no tiles.
  showCounts();
  if (auto* gallery = gameObject()->getComponentInChildren<UI_MainMenu_Posts>()) gallery->RemovePosts();
}

void UI_MainMenu::OnClickDebug() {
  debugUI->setActive(true);
}

// [SECTION] the gallery

void UI_MainMenu_Posts::Update() {
  CreatePosts();
}

void UI_MainMenu_Posts::RemovePosts() {
  for (const Ref<Button>& tile : pictures) {
    if (Button* b = tile.get()) Destroy(b->gameObject());  // gone at the end of the frame
  }
  pictures.clear();
  oldest_ = newest_ = 0;
  missingPicture_.reset();
}

void UI_MainMenu_Posts::CreatePosts() {
  const std::int32_t posts = GameManager::Instance()->gameData->Posts;
  int added = 0;
  if (posts > newest_) {
    // Newer posts than the tiles: in front. A jump of more than a page (a
    // tester's post count) starts the list again from the newest page.
    if (pictures.empty() || posts - newest_ > kPage) {
      RemovePosts();
      oldest_ = newest_ = std::max(0, posts - kPage);
    }
    for (std::int32_t j = newest_; j < posts; ++j, ++added) addTile(j, /*front=*/true);
    newest_ = posts;
  } else if (oldest_ > 0 && nearTheEnd()) {
    const std::int32_t from = std::max(0, oldest_ - kPage);
    for (std::int32_t j = oldest_ - 1; j >= from; --j, ++added) addTile(j, /*front=*/false);
    oldest_ = from;
  }
  if (added == 0) return;
  startPost->transform().setSiblingIndex(0);
  Debug::log(fmt::format("parent.childCount - 1 : {0}, pictures.Count : {1}", parent->transform().childCount() - 1,
                         pictures.size()));
}

bool UI_MainMenu_Posts::nearTheEnd() const {
  const ScrollRect* list = scroll.get();
  const RectTransform* view = list ? RectTransform::of(list->gameObject()) : nullptr;
  if (!view) return true;
  const float viewHeight = view->rect().height;
  const float overflow = parent->rect().height - viewHeight;
  // Within two screens of the end, the next page is made.
  return overflow <= 0.0f || overflow * (1.0f - list->normalizedPosition().y) < 2.0f * viewHeight;
}

void UI_MainMenu_Posts::addTile(std::int32_t j, bool front) {
  GameManager* gm = GameManager::Instance();
  Transform& holder = parent->transform();
  Button* clone = Instantiate(picture.get(), &holder);
  if (front) {
    clone->transform().setSiblingIndex(0);
    pictures.emplace_back(clone);
  } else {
    pictures.emplace(pictures.begin(), clone);
  }
  // The picture through the catalogue's rule, which answers for every post.
  if (auto* image = clone->gameObject()->getComponent<Image>()) {
    try {
      image->sprite = PostThumbnails::of(gm->postImageData->GetImage(j));
    } catch (const std::out_of_range& e) {
      if (!missingPicture_) {
        Debug::logError(fmt::format("Gallery: post {0} has no picture ({1}); its tile shows none", j, e.what()));
        missingPicture_ = j;
      }
    }
  }
  // Its likes as the record holds them; none shown where it holds none.
  const std::optional<std::int32_t> likes = gm->gameData->likesOf(j);
  if (Transform* row = clone->transform().find("Likes")) {
    row->gameObject()->setActive(likes.has_value());
    if (Text* count = likes ? row->gameObject()->getComponentInChildren<Text>(true) : nullptr) {
      count->text = fmt::format("{0}", *likes);
    }
  }
  clone->onClick.addListener([view = postView, j] {
    if (UI_PostView* v = view.get()) v->Show(j);
  });
}

}  // namespace tp
