/*
 * Fills one reused card from the record and the picture catalogue, then shows it. Picture and
 * likes are looked up separately, so a post lacking one still shows the other.
 */
#include "menu/ui_post_view.h"

#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/picture_sprite.h"
#include "core/post_numbers.h"
#include "core/sound_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tp {

void UI_PostView::Show(std::int32_t post) {
  SoundMgr::PlayButtonClick();
  GameManager* gm = GameManager::Instance();
  const GameData& data = *gm->gameData;
  post_ = post;
  postTitle->text = fmt::format("Post {0}", nextPostNumber(post));
  // Cleared first because GetImage may throw, which would leave the previous post's picture on the
  // card.
  postImage->sprite = nullptr;
  try {
    postImage->sprite = spriteOf(gm->postImageData->GetImage(post));
    missingPicture_.succeeded();
  } catch (const std::out_of_range& e) {
    missingPicture_.failed(post, fmt::format("Post view: post {0} has no picture ({1})", post, e.what()));
  }
  const std::optional<std::int32_t> likes = data.likesOf(post);
  if (likes) {
    likesText->text = fmt::format("{0}", *likes);
    missingLikes_.succeeded();
  } else {
    missingLikes_.failed(post, fmt::format("Post view: LikeScore has no entry {0} ({1} entries); no likes are shown",
                                           post, data.LikeScore.size()));
  }
  // Without likes the text still holds an earlier post's count, so the row has to be hidden.
  likesRow->setActive(likes.has_value());
  gameObject()->setActive(true);
}

void UI_PostView::OnClickClose() {
  SoundMgr::PlayButtonClick();
  gameObject()->setActive(false);
}

}  // namespace tp
