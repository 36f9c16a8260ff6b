/*
 * Sets the post title once at start, with zero posts shown as the tutorial, and rewrites the pair
 * count from the stage's items every frame.
 */
#include "screens/ui_bottom_panel.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/post_numbers.h"
#include "engine/ui/text.h"
#include "stage/stage_mgr.h"

namespace tp {

void UI_BottomPanel::Start() {
  const std::int32_t posts = GameManager::Instance()->gameData->Posts;
  PostCount->text = posts == 0 ? std::string("Tutorial Stage!") : fmt::format("Post {0}", nextPostNumber(posts));
}

void UI_BottomPanel::Update() {
  // Integer division: 7 items show 3.
  needCount->text = fmt::format("{0}", StageMgr::Instance()->items.size() / 2);
}

}  // namespace tp
