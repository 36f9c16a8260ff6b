#include "menu/ui_start_plat.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/picture_sprite.h"
#include "core/sound_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/scene_mgr.h"

namespace tp {

void UI_StartPlat::Update() {
  GameManager* gm = GameManager::Instance();
  const GameData& data = *gm->gameData;
  profileImage->sprite = spriteOf(gm->profilePicture());
  const auto& shots = gm->postImageData->images;
  const auto& stage = gm->stageData->Stage;
  const bool known = data.Posts >= 0 && data.Posts < static_cast<std::int32_t>(shots.size()) &&
                     data.Posts < static_cast<std::int32_t>(stage.size());
  // A post past the catalogues shows no picture and no figure; its stage can still be played.
  postImage->sprite = known ? spriteOf(shots[static_cast<size_t>(data.Posts)]) : nullptr;
  userName->text = "@" + data.UserName;
  // No post yet reads "-" rather than "Post 1".
  curPost->text =
      data.Posts == 0 ? std::string("-") : fmt::format("Post {0}", static_cast<std::int64_t>(data.Posts) + 1);
  followerIndex->text = known ? fmt::format("{0}", stage[static_cast<size_t>(data.Posts)]) : "-";
  if (!known && reportedPost_ != data.Posts) {
    Debug::logError(fmt::format("Post start: post {0} has no picture or stage figure (catalogues of {1} and {2})",
                                data.Posts, shots.size(), stage.size()));
    reportedPost_ = data.Posts;
  }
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
