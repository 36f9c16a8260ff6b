#include "screens/ui_clear.h"

#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/image_data.h"
#include "core/picture_sprite.h"
#include "core/scene_names.h"
#include "core/sound_mgr.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {

std::string likeLine(float likes) {
  return fmt::format("Like By <b>lunoxa</b> and <b>{0} others</b>", static_cast<int>(likes));
}

}  // namespace

void UI_Clear::Start() {
  GameManager* gm = GameManager::Instance();
  const GameData& data = *gm->gameData;
  userName->text = "@ " + data.UserName;
  postsText->text = fmt::format("{0}", data.Posts - 1);
  try {
    profileImage->sprite = spriteOf(gm->profileImageData->GetImage(data.profileImageID));
  } catch (const std::out_of_range&) {
    Debug::logError(fmt::format("UI_Clear: no profile picture {0}", data.profileImageID));
  }
  // Posts has already been raised: this is the picture of the post that comes
  // next, the one the post start screen offers.
  try {
    postImage->sprite = spriteOf(gm->postImageData->GetImage(data.Posts));
  } catch (const std::out_of_range&) {
    Debug::logError(fmt::format("UI_Clear: no post picture {0}", data.Posts));
  }
  likeByText->text = likeLine(0.0f);

  float likes = 0.0f;
  const long entry = static_cast<long>(data.Posts) - 1;
  if (const std::optional<std::int32_t> booked = data.likesOf(entry)) {
    likes = static_cast<float>(*booked);
  } else {
    Debug::logError(fmt::format("UI_Clear: LikeScore has no entry {0} ({1} entries); the likes count to 0", entry,
                                data.LikeScore.size()));
  }
  StartCoroutine(Count(static_cast<float>(data.FollowerScore), likes, 0.0f, 0.0f));
  // The stage's play is over and this screen waits for the player: the
  // engine may tidy up now rather than at the next scene load.
  Application::QuietMoment();
}

Routine UI_Clear::Count(float target, float target2, float current, float current2) {
  SoundMgr::PlayEffect("FollowerSound", SoundName::FollowerSound);
  const float offset = target - current;
  while (current < target) {
    current += offset * Time::deltaTime();
    followersText->text = fmt::format("{0}", static_cast<int>(current));
    co_await NextFrame{};
  }
  current = target;
  followersText->text = fmt::format("{0}", static_cast<int>(current));

  SoundMgr::PlayEffect("LikeSound", SoundName::LikeSound);
  const float offset2 = target2 - current2;
  while (current2 < target2) {
    current2 += offset2 * Time::deltaTime();
    likeByText->text = likeLine(current2);
    co_await NextFrame{};
  }
  current2 = target2;
  likeByText->text = likeLine(current2);

  // Then the post is counted: the header's posts figure ticks from the count
  // before it to the count with it, with a small pop.
  co_await WaitForSeconds{kPostTickDelay};
  const std::int32_t posts = GameManager::Instance()->gameData->Posts;
  postsText->text = fmt::format("{0}", posts);
  Transform& figure = postsText->transform();
  figure.setLocalScale(glm::vec3(1.3f));
  Tweens::current().scale(&figure, glm::vec3(1.0f), 0.25f);
}

void UI_Clear::OnNextPosts() {
  SoundMgr::PlayButtonClick();
  GameManager* gm = GameManager::Instance();
  gm->gameData->bankFollowers();
  gm->SaveRecord();
  // The clear screen stays underneath the post start screen.
  StageMgr::Instance()->PlatStartPanel->setActive(true);
}

void UI_Clear::OnHome() {
  SoundMgr::PlayButtonClick();
  Time::setTimeScale(1.0f);
  // Nothing is saved here: the main menu banks the followers when it starts.
  Scenes::LoadScene(kMainScene);
}

}  // namespace tp
