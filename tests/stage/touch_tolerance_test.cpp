// A finger is wider than a pixel: a press that meets no character by its ray
// takes the character whose silhouette centre is nearest on screen, within the
// finger's reach; the UI keeps what it covers; and only the finger that took a
// character lets it go.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/screen_box.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

class TouchTolerance : public StageWorld {
 protected:
  void SetUp() override {
    StageWorld::SetUp();
    load({.waitTime = 0.1f});
    // One character far off in the front corner keeps the stage from being cleared.
    addItem(99, 0, {4.2f, 0.0f, -8.0f});
    runFor(0.2f);
    ASSERT_TRUE(stage()->startGame);
    // Nobody wanders off while a test measures where they stand.
    stage()->isPeopleMoving = false;
  }

 public:  // for the cases' press rules

  // Characters of distinct slim kinds (no wide hat or gear) standing at
  // `spots`, settled on the floor.
  std::vector<Items*> standAt(const std::vector<glm::vec3>& spots) {
    constexpr int kSlimKinds[] = {4, 19, 21};
    std::vector<Items*> out;
    for (size_t i = 0; i < spots.size(); ++i) out.push_back(addItem(static_cast<int>(i), kSlimKinds[i], spots[i]));
    frames(3);
    return out;
  }

  ScreenBox boxOf(const Items* item) {
    const std::optional<ScreenBox> box = screenBoxOf(*item->gameObject(), *Camera::main());
    EXPECT_TRUE(box.has_value()) << item->name();
    return box.value_or(ScreenBox{});
  }
  glm::vec2 centreOf(const Items* item) { return boxOf(item).centre(); }
  // No DPI without a window: 6 % of the picture's width.
  float reach() const { return 0.06f * Camera::main()->pixelRect().z; }

  static bool held(const Items* item) { return !item->gameObject()->getComponent<Rigidbody>()->useGravity; }

  // Presses at `at` and reports who was taken, then lets go.
  std::vector<const Items*> pressAt(glm::vec2 at, const std::vector<Items*>& people) {
    rt_->input().pressPointer(at);
    frame();
    std::vector<const Items*> taken;
    for (const Items* p : people) {
      if (held(p)) taken.push_back(p);
    }
    rt_->input().releasePointer(at);
    frame();
    return taken;
  }
};

// Characters at the back of the floor, where they are smallest on screen,
// and a press off every silhouette unless the case says otherwise.
TEST_F(TouchTolerance, APressTakesTheNearestCharacterWithinAFingersReach) {
  struct Case {
    std::string what;
    std::vector<glm::vec3> spots;
    // The press point, given the characters (their silhouette boxes known).
    std::function<glm::vec2(TouchTolerance&, const std::vector<Items*>&)> press;
    int taken;  // index into the characters; -1 for none
  };
  const auto beside = [](TouchTolerance& t, const Items* p, float fromCentre) {
    return t.centreOf(p) + glm::vec2(fromCentre, 0.0f);
  };
  const std::vector<Case> cases = {
      {"on nothing", {{-2.0f, 0, 6.5f}}, [](TouchTolerance& t, auto& p) { return t.centreOf(p[0]) + glm::vec2(0, -3.0f * t.reach()); }, -1},
      {"on a character", {{-2.0f, 0, 6.5f}}, [](TouchTolerance& t, auto& p) { return t.centreOf(p[0]); }, 0},
      {"beside a character, off its silhouette",
       {{-2.0f, 0, 6.5f}},
       [&](TouchTolerance& t, auto& p) { return beside(t, p[0], t.boxOf(p[0]).size().x * 0.5f + 6.0f); },
       0},
      {"between two, nearer the left one",
       {{-0.7f, 0, 6.5f}, {0.7f, 0, 6.5f}},
       [](TouchTolerance& t, auto& p) { return glm::mix(t.centreOf(p[0]), t.centreOf(p[1]), 0.45f); },
       0},
      {"between two, nearer the right one",
       {{-0.7f, 0, 6.5f}, {0.7f, 0, 6.5f}},
       [](TouchTolerance& t, auto& p) { return glm::mix(t.centreOf(p[0]), t.centreOf(p[1]), 0.55f); },
       1},
      {"just inside the reach", {{-2.0f, 0, 6.5f}}, [&](TouchTolerance& t, auto& p) { return beside(t, p[0], t.reach() - 1.5f); }, 0},
      {"just outside the reach", {{-2.0f, 0, 6.5f}}, [&](TouchTolerance& t, auto& p) { return beside(t, p[0], t.reach() + 1.5f); }, -1},
      // The press sits as far from the two centres: the one in front wins,
      // whichever was made first.
      {"as near two, the one in front",
       {{-0.6f, 0, 7.0f}, {0.6f, 0, 6.0f}},
       [](TouchTolerance& t, auto& p) { return glm::mix(t.centreOf(p[0]), t.centreOf(p[1]), 0.5f); },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Items*> people = standAt(c.spots);
    const glm::vec2 at = c.press(*this, people);

    // Where the case promises a press off the silhouettes, the ray alone finds nobody.
    if (c.what != "on a character") {
      for (const Items* p : people) EXPECT_GT(boxOf(p).distanceTo(at), 0.0f) << "the press lands on " << p->name();
    }
    const std::vector<const Items*> taken = pressAt(at, people);

    const std::vector<const Items*> expected =
        c.taken < 0 ? std::vector<const Items*>{} : std::vector<const Items*>{people[static_cast<size_t>(c.taken)]};
    EXPECT_EQ(taken, expected);
    for (Items* p : people) {
      std::erase_if(stage()->items, [p](const Ref<Items>& i) { return i.get() == p; });
      Destroy(p->gameObject());
    }
    frame();
  }
}

TEST_F(TouchTolerance, APressOnTheUiNeverReachesACharacterUnderOrNearIt) {
  std::vector<Items*> people = standAt({{-2.0f, 0, 6.5f}});
  const glm::vec2 centre = centreOf(people[0]);
  // A small button right beside the character, within a finger's reach of its
  // centre, and one over the character itself.
  int clicks = 0;
  const CanvasMapping m = Canvas::mappingFor(Canvas::kReferenceSize, rt_->screenWidth(), rt_->screenHeight());
  for (glm::vec2 at : {centre + glm::vec2(boxOf(people[0]).size().x * 0.5f + 8.0f, 0.0f), centre}) {
    RectTransform* r = RectTransform::create("TestButton", &rt_->findObjectOfType<Canvas>()->transform());
    r->place({0.5f, 0.5f}, {20.0f, 20.0f}, m.toCanvas(at));
    r->gameObject()->addComponent<Image>();
    r->gameObject()->addComponent<Button>()->onClick.addListener([&clicks] { ++clicks; });
    frame();
    EXPECT_TRUE(pressAt(at, people).empty());
    Destroy(r->gameObject());
    frame();
  }
  EXPECT_EQ(clicks, 2);
}

TEST_F(TouchTolerance, OnlyTheFingerThatTookACharacterLetsItGo) {
  std::vector<Items*> people = standAt({{-1.5f, 0, 3.0f}, {1.5f, 0, 3.0f}});
  const int w = rt_->screenWidth(), h = rt_->screenHeight();
  SdlInput touch;
  touch.setSurface(w, h, w, h);
  auto finger = [&](Uint32 type, SDL_FingerID id, glm::vec2 screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = screen.x / static_cast<float>(w);
    e.tfinger.y = 1.0f - screen.y / static_cast<float>(h);
    touch.handle(e, rt_->input());
  };
  const glm::vec2 first = centreOf(people[0]), second = centreOf(people[1]);
  finger(SDL_FINGERDOWN, 1, first);
  frame();
  ASSERT_TRUE(held(people[0]));
  // A second finger lands on the other character, moves and lifts.
  finger(SDL_FINGERDOWN, 2, second);
  frame();
  finger(SDL_FINGERMOTION, 2, second + glm::vec2(40.0f, 0.0f));
  frame();
  finger(SDL_FINGERUP, 2, second + glm::vec2(40.0f, 0.0f));
  frame();
  EXPECT_TRUE(held(people[0])) << "the second finger's release is not the first one's";
  EXPECT_FALSE(held(people[1]));
  // The first finger carries on dragging, and its release drops the character.
  const glm::vec2 carried = first + glm::vec2(30.0f, -60.0f);
  finger(SDL_FINGERMOTION, 1, carried);
  frame();
  EXPECT_TRUE(held(people[0]));
  const glm::vec3 underFinger = Camera::main()->WorldToScreenPoint(people[0]->transform().position());
  EXPECT_NEAR(underFinger.x, carried.x, 1.0f);
  EXPECT_NEAR(underFinger.y, carried.y, 1.0f);
  finger(SDL_FINGERUP, 1, carried);
  frame();
  EXPECT_FALSE(held(people[0]));
}

}  // namespace
}  // namespace tp::test
