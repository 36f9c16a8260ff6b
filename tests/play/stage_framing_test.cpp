// What a player sees of a stage: characters big enough to read and to press at
// every crowd size, the whole floor and the zone in the picture, a carried
// character over the finger, and the comment bubbles and the combo label off
// the floor, whatever the window's shape. Measured as scripts see the stage,
// from the object tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/gfx/screen_box.h"
#include "engine/script/scene_probe.h"
#include "engine/script/tree_dump.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "scenes/stage_layout.h"
#include "scenes/stage_scene.h"
#include "tests/play/stage_fixture.h"

namespace tp::test {
namespace {

using Json = nlohmann::ordered_json;

// A box on the 1080 x 1920 reference canvas, top left origin, y down.
struct CanvasBox {
  float x = 0, y = 0, width = 0, height = 0;
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool overlaps(const CanvasBox& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
};
std::ostream& operator<<(std::ostream& os, const CanvasBox& b) {
  return os << "(" << b.x << ", " << b.y << ", " << b.width << " x " << b.height << ")";
}
CanvasBox boxOf(const Json& rect) {
  return {rect["x"].get<float>(), rect["y"].get<float>(), rect["width"].get<float>(), rect["height"].get<float>()};
}

class StageFraming : public StageScenario {
 protected:
  // Every character's screenRect in the object tree, as a share of the picture's width.
  std::vector<float> heightsInTree() {
    std::vector<float> out;
    const Json tree = TreeDump::of(*rt_);
    for (const Json& o : tree["objects"]) {
      const std::string path = o["path"];
      if (path.rfind("People/", 0) == 0 && o.contains("screenRect")) {
        out.push_back(o["screenRect"]["height"].get<float>() / Canvas::kReferenceSize.x);
      }
    }
    return out;
  }
  // What the main camera shows of a 3D object, on the reference canvas.
  CanvasBox onCanvas(const GameObject& object) {
    const std::optional<ScreenBox> box = screenBoxOf(object, *camera());
    EXPECT_TRUE(box.has_value()) << object.name();
    const CanvasMapping m = Canvas::mappingFor(Canvas::kReferenceSize, rt_->screenWidth(), rt_->screenHeight());
    const glm::vec2 lo = m.toCanvas(box->min), hi = m.toCanvas(box->max);
    const glm::vec2 half = Canvas::kReferenceSize * 0.5f;
    return {lo.x + half.x, half.y - hi.y, hi.x - lo.x, hi.y - lo.y};
  }
  GameObject* object(const std::string& name) {
    for (GameObject* go : rt_->sceneObjects()) {
      if (go->name() == name) return go;
    }
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }
};

struct CrowdCase {
  int stage;
  int pairs;
  float least;  // of the picture's width
};

class CrowdHeight : public StageFraming, public ::testing::WithParamInterface<CrowdCase> {};

// Every character of the crowd, and every kind where it is smallest (standing
// in the far corner of the floor), stands tall enough to read and to press.
TEST_P(CrowdHeight, EveryStandingCharacterIsTallEnough) {
  const CrowdCase c = GetParam();
  load(c.stage);
  runUntilPlay();
  runFor(1.0f);
  ASSERT_EQ(static_cast<int>(stage()->items.size()), c.pairs * 2);
  const std::vector<float> crowd = heightsInTree();
  ASSERT_EQ(crowd.size(), stage()->items.size());
  EXPECT_GE(*std::min_element(crowd.begin(), crowd.end()), c.least);

  stage()->isPeopleMoving = false;
  const float x = StageLayout::kFloorHalfWidth - 0.5f, z = StageLayout::kFloorHalfDepth - 0.5f;
  for (const Ref<Items>& kind : stage()->prefabs) {
    for (Ref<Items>& live : stage()->items) Destroy(live->gameObject());
    stage()->items.clear();
    frame();
    Items* alone = Instantiate(kind.get(), glm::vec3(-x, 0.0f, z), Transform::fromEuler({0, 180, 0}),
                               &object("People")->transform());
    stage()->items.emplace_back(alone);
    runFor(0.1f);
    const std::vector<float> far = heightsInTree();
    ASSERT_EQ(far.size(), 1u);
    EXPECT_GE(far[0], c.least) << kind->name() << " in the far corner";
  }
}

INSTANTIATE_TEST_SUITE_P(StageFraming, CrowdHeight,
                         ::testing::Values(CrowdCase{0, 3, 0.08f}, CrowdCase{43, 24, 0.08f},
                                           // The largest crowds are a little smaller, by design.
                                           CrowdCase{91, 40, 0.065f}),
                         [](const auto& info) { return std::to_string(info.param.pairs) + "Pairs"; });

TEST_F(StageFraming, TheFloorAndTheZoneFillThePictureAndACarriedCharacterRidesOverTheFinger) {
  load(43);
  runUntilPlay();
  const CanvasBox picture{0, 0, Canvas::kReferenceSize.x, Canvas::kReferenceSize.y};
  const CanvasBox floor = onCanvas(*object("Floor"));
  const CanvasBox platform = onCanvas(*object("MatchPlatform"));
  const UiRect panelRect = SceneProbe::canvasRect(*stage()->BottomStagePanel);
  const CanvasBox bottomPanel{panelRect.x, panelRect.y, panelRect.width, panelRect.height};
  for (const char* wall : {"WallLeft", "WallRight", "WallBack", "WallFront"}) {
    const CanvasBox w = onCanvas(*object(wall));
    EXPECT_GE(w.x, picture.x) << wall << " " << w;
    EXPECT_LE(w.right(), picture.right()) << wall << " " << w;
  }
  // The floor takes most of the picture's width, the zone sits over the sky
  // above the bottom panel.
  EXPECT_GT(floor.width, 0.9f * picture.width) << floor;
  EXPECT_LE(platform.bottom(), bottomPanel.y) << platform;
  EXPECT_GT(platform.y, floor.y);

  // A character pressed and carried: its feet under the finger, the rest of
  // it above the finger, all of it in the picture.
  Items* item = stage()->items.front().get();
  const glm::vec2 from = reachable(item);
  const CanvasMapping m = Canvas::mappingFor(Canvas::kReferenceSize, rt_->screenWidth(), rt_->screenHeight());
  rt_->input().pressPointer(from);
  frame();
  for (glm::vec2 to : {m.toScreen({0.0f, 0.0f}), m.toScreen({-300.0f, 300.0f}), screenOf(zone()->transform().position())}) {
    rt_->input().movePointer(to);
    frame();
    const std::optional<ScreenBox> carried = screenBoxOf(*item->gameObject(), *camera());
    ASSERT_TRUE(carried.has_value());
    EXPECT_NEAR(carried->min.y, to.y, 0.04f * rt_->screenHeight()) << "the feet are at the finger";
    EXPECT_GT(carried->max.y - to.y, 0.1f * rt_->screenHeight()) << "the body stands over the finger";
    EXPECT_LE(carried->max.y, static_cast<float>(rt_->screenHeight()));
  }
  rt_->input().releasePointer(screenOf(zone()->transform().position()));
  frame();
}

// The comment bubbles line up over the sky, never over the floor, and the
// combo label stays off it too, in a window of any shape.
class FloorLeftClear : public StageFraming, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(FloorLeftClear, BubblesAndTheComboLabelStayOffTheFloor) {
  const glm::ivec2 window = GetParam();
  rt_->setScreenSize(window.x, window.y);
  load(43);
  runUntilPlay();
  // Matches one after another, quickly enough that a third bubble is still fading.
  for (int id = 0; id < 4; ++id) {
    auto [a, b] = pair(id);
    zone()->SetObject(a->gameObject());
    zone()->SetObject(b->gameObject());
    runFor(0.3f);
  }
  const CanvasBox floor = onCanvas(*object("Floor"));
  Transform* area = stage()->TopStagePanel->transform().getChild(1);
  ASSERT_GE(area->childCount(), 3);
  const Json tree = TreeDump::of(*rt_);
  int shown = 0;
  for (const Json& o : tree["objects"]) {
    const std::string path = o["path"];
    const bool bubble = path.find("CommentArea/") != std::string::npos;
    if ((!bubble && path != "Canvas/ComboLabel") || !o["activeInHierarchy"].get<bool>()) continue;
    const CanvasBox b = boxOf(o["rect"]);
    EXPECT_FALSE(b.overlaps(floor)) << path << " " << b << " over the floor " << floor;
    if (bubble && o["visible"].get<bool>()) ++shown;
  }
  EXPECT_GE(shown, 2);
}

INSTANTIATE_TEST_SUITE_P(StageFraming, FloorLeftClear,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(1080, 2340), glm::ivec2(1536, 2048)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace tp::test
