#include "menu/ui_start_plat.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/game_manager.h"
#include "core/picture_sprite.h"
#include "core/post_numbers.h"
#include "core/sound_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/scene_mgr.h"

namespace tp {

void UI_StartPlat::Update() {
  GameManager* gm = GameManager::Instance();
  const GameData& data = *gm->gameData;
  profileImage->sprite = spriteOf(gm->profilePicture());
  // Through the catalogues' rule, which answers for every post past their lists.
  std::optional<Picture> shot;
  std::optional<std::int32_t> figure;
  try {
    shot = gm->postImageData->GetImage(data.Posts);
    figure = gm->stageData->GetStage(data.Posts);
  } catch (const std::out_of_range& e) {
    if (reportedPost_ != data.Posts) {
      Debug::logError(fmt::format("Post start: post {0} has no picture or stage figure ({1})", data.Posts, e.what()));
      reportedPost_ = data.Posts;
    }
  }
  // A post the catalogues cannot answer for shows no picture and no figure; its stage can still be played.
  postImage->sprite = shot && figure ? spriteOf(*shot) : nullptr;
  userName->text = "@" + data.UserName;
  // No post yet reads "-" rather than "Post 1".
  curPost->text = data.Posts == 0 ? std::string("-") : fmt::format("Post {0}", nextPostNumber(data.Posts));
  followerIndex->text = shot && figure ? fmt::format("{0}", *figure) : "-";
}

void UI_StartPlat::OnClickBoostPost() {
  SoundMgr::PlayEffect("Boost Post", SoundName::BoostPost);
  StartCoroutine(coBoost());
}

Routine UI_StartPlat::coBoost() {
  co_await WaitForSeconds{1.0f};
  const GameManager* gm = GameManager::Instance();
  Scenes::LoadScene(SceneMgr::stageSceneName(gm->gameData->Posts));
}

void UI_StartPlat::OnClickBack() {
  SoundMgr::PlayButtonClick();
  gameObject()->setActive(false);
}

}  // namespace tp
