#include "menu/ui_main_menu.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/picture_sprite.h"
#include "core/sound_mgr.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/post_thumbnail.h"
#include "menu/ui_option.h"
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
  totalFollowersText->text = fmt::format("{0}", data.TotalScore);
  totalPostsText->text = data.Posts == 0 ? std::string("-") : fmt::format("{0}", data.Posts);
  Debug::log(fmt::format("{0}", totalFollowers));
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
  // The texts and tiles keep the old figures until the main scene loads again.
}

void UI_MainMenu::OnClickDebug() {
  debugUI->setActive(true);
}

// [SECTION] the gallery

void UI_MainMenu_Posts::Update() {
  CreatePosts();
}

void UI_MainMenu_Posts::CreatePosts() {
  GameManager* gm = GameManager::Instance();
  const std::int32_t posts = gm->gameData->Posts;
  Transform& holder = parent->transform();
  const std::int32_t tiles = holder.childCount() - 1;
  if (tiles >= posts) return;
  if (missingPost_ && *missingPost_ == tiles) return;  // logged when it was met

  const ImageData& catalogue = *gm->postImageData;
  bool added = false;
  for (std::int32_t j = tiles; j < posts; ++j) {
    // The picture first: a post without one gets no tile, so the count of
    // tiles stays the count of posts shown.
    if (j < 0 || j >= static_cast<std::int32_t>(catalogue.images.size())) {
      Debug::logError(fmt::format("Gallery: post {0} has no picture in the catalogue of {1}; no tile from it on", j,
                                  catalogue.images.size()));
      missingPost_ = j;
      break;
    }
    const Picture& shot = catalogue.GetImage(j);
    Button* clone = Instantiate(picture.get(), &holder);
    clone->transform().setSiblingIndex(0);
    if (auto* image = clone->gameObject()->getComponent<Image>()) image->sprite = PostThumbnails::of(shot);
    pictures.emplace_back(clone);
    added = true;
  }
  startPost->transform().setSiblingIndex(0);
  if (added) {
    Debug::log(
        fmt::format("parent.childCount - 1 : {0}, pictures.Count : {1}", holder.childCount() - 1, pictures.size()));
  }
}

}  // namespace tp
