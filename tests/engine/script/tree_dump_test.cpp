// Object paths and the object tree: siblings of one name, bare names, the
// messages for a path that finds nothing, and the members checks read.

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/gfx/camera.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/primitives.h"
#include "engine/script/object_path.h"
#include "engine/script/tree_dump.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/engine/runtime/spy.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tp::test {
namespace {

using Json = nlohmann::ordered_json;

// Builds small object trees on the UI fixture and reads them back in two ways: ObjectPath turns
// strings into objects and objects into strings, and TreeDump::of writes the runtime as JSON. Both
// use one path syntax, so a path seen in the JSON can be looked up again. The tests set the
// objects up first, dump the tree, then pick single entries out by path through the fixture's
// helper. Since the JSON type is ordered, comparing keys checks their order as well as their
// names.
class Tree : public UiFixture {
 protected:
  // Returns a pointer into the given tree, so the tree must outlive it. A missing path is recorded
  // as a failure but does not stop the test, which is why callers that read several members assert
  // the pointer first.
  const Json* entry(const Json& tree, const std::string& path) {
    for (const Json& o : tree["objects"]) {
      if (o["path"] == path) return &o;
    }
    ADD_FAILURE() << "no entry " << path;
    return nullptr;
  }
};

TEST_F(Tree, PathsTellSiblingsOfOneNameApartAndBareNamesSkipInactiveObjects) {
  GameObject* people = GameObject::create("People");
  GameObject* a = GameObject::create("Person03(Clone)");
  GameObject* b = GameObject::create("Person03(Clone)");
  GameObject* c = GameObject::create("Person03(Clone)");
  for (GameObject* p : {a, b, c}) p->transform().setParent(&people->transform());
  GameObject* secondRoot = GameObject::create("People");
  // The first of the three siblings is switched off, so full paths and bare names must now number
  // the others differently.
  a->setActive(false);

  // A path without a number means the first sibling of that name, active or not.
  EXPECT_EQ(ObjectPath::find(rt, "People/Person03(Clone)"), a);
  // Inactive siblings count within a path, so c is #3 here, while as a bare name it is #2 because
  // a is skipped.
  EXPECT_EQ(ObjectPath::find(rt, "People/Person03(Clone)#3"), c);
  EXPECT_EQ(ObjectPath::find(rt, "People#2"), secondRoot);
  // A bare name counts active objects only, in creation order.
  EXPECT_EQ(ObjectPath::find(rt, "Person03(Clone)"), b);
  EXPECT_EQ(ObjectPath::find(rt, "Person03(Clone)#2"), c);
  EXPECT_EQ(ObjectPath::find(rt, "Person03(Clone)#3"), nullptr);

  // The way back gives a full path from the root, and the first of several equal names gets no
  // number.
  EXPECT_EQ(ObjectPath::of(*c), "People/Person03(Clone)#3");
  EXPECT_EQ(ObjectPath::of(*a), "People/Person03(Clone)");
  EXPECT_EQ(ObjectPath::of(*secondRoot), "People#2");

  // The three equally named children are listed once, without numbers; the roots below are
  // likewise listed once per name.
  EXPECT_EQ(ObjectPath::whyNotFound(rt, "People/Person04(Clone)"),
            "People has no child 'Person04(Clone)'; its children are Person03(Clone)");
  EXPECT_EQ(ObjectPath::whyNotFound(rt, "Peeple/X"), "no root object 'Peeple'; the roots are Canvas, People");
  EXPECT_EQ(ObjectPath::whyNotFound(rt, "Person03(Clone)#3"),
            "there are only 2 active objects named 'Person03(Clone)'");
  // With b and c off too, no active object has the name, and the message points to an inactive one
  // by its path.
  b->setActive(false);
  c->setActive(false);
  EXPECT_EQ(ObjectPath::whyNotFound(rt, "Person03(Clone)"),
            "no active object is named 'Person03(Clone)' (People/Person03(Clone) is inactive)");

  // The tree writes the same paths, parents before children.
  const Json tree = TreeDump::of(rt);
  // The order is depth first: the first People is followed by its three children before the second
  // root comes.
  std::vector<std::string> paths;
  for (const Json& o : tree["objects"]) paths.push_back(o["path"]);
  EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "People", "People/Person03(Clone)", "People/Person03(Clone)#2",
                                             "People/Person03(Clone)#3", "People#2"}));
}

TEST_F(Tree, EntriesCarryWhatChecksRead) {
  // A button in the top left corner of the canvas: 200 x 100 at 10 px from the left and 20 from the top.
  RectTransform* r = element("Play", canvasObject, {200, 100}, {10, -20}, {0, 1});
  // With the pivot in the top left corner, the offset places that corner. Offsets point up and the
  // dumped rect counts down, so -20 becomes y = 20.
  r->setPivot({0, 1});
  auto* img = r->gameObject()->addComponent<Image>();
  img->sprite = Sprite::fromFile("/assets/ui/button_pill.png");
  // One half has an exact binary form, so the dump can be compared with 0.5 without a tolerance;
  // the same goes for the fill of 0.25.
  img->color.a = 0.5f;
  auto* b = r->gameObject()->addComponent<Button>();
  b->setInteractable(false);
  // The label carries markup to show that the dump gives the text without its tags.
  element("Label", r->gameObject(), {200, 100})->gameObject()->addComponent<Text>("<b>Play</b> now");

  Image* bar = panel("Bar", canvasObject, {400, 40});
  bar->type = ImageType::Filled;
  bar->setFillAmount(0.25f);
  Image* below = panel("Below", canvasObject, {400, 40}, {0, -2000});  // past the bottom of the canvas

  RectTransform* f = element("Name", canvasObject, {600, 100}, {0, 300});
  auto* field = f->gameObject()->addComponent<InputField>();
  field->setText("lunoxa");

  GameObject* cube = GameObject::create("Cube");
  cube->addComponent<MeshRenderer>(Primitives::box({1, 1, 1}), nullptr);
  cube->transform().setPosition({1.5f, 0.1f, -2.0f});
  rt.frame(kFrame);

  const Json tree = TreeDump::of(rt);
  // The members are collected in the order they were written; a plain nlohmann::json would sort
  // them by name and hide a change of order.
  std::vector<std::string> keys;
  for (const auto& [k, v] : tree.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"scene", "buildIndex", "timeScale", "gameTime", "unscaledTime", "screen",
                                            "objects"}));

  const Json* play = entry(tree, "Canvas/Play");
  ASSERT_TRUE(play);
  EXPECT_EQ((*play)["components"], Json::parse(R"(["RectTransform", "Image", "Button"])"));
  EXPECT_EQ((*play)["sprite"], "button_pill");
  EXPECT_EQ((*play)["alpha"], 0.5);
  EXPECT_EQ((*play)["interactable"], false);
  // Two ordered objects are equal only if their keys come in the same order, so this also fixes x,
  // y, width, height.
  EXPECT_EQ((*play)["rect"], Json::parse(R"({"x": 10.0, "y": 20.0, "width": 200.0, "height": 100.0})"));
  EXPECT_EQ((*play)["visible"], true);
  std::vector<std::string> members;
  for (const auto& [k, v] : play->items()) members.push_back(k);
  EXPECT_EQ(members, (std::vector<std::string>{"path", "activeSelf", "activeInHierarchy", "position", "components",
                                               "sprite", "alpha", "interactable", "rect", "visible"}));
  EXPECT_FALSE(play->contains("fillAmount")) << "only a filled image has a fill";
  EXPECT_FALSE(play->contains("text"));
  EXPECT_EQ((*entry(tree, "Canvas/Play/Label"))["text"], "Play now");

  EXPECT_EQ((*entry(tree, "Canvas/Bar"))["fillAmount"], 0.25);
  EXPECT_EQ((*entry(tree, "Canvas/Below"))["visible"], false);
  EXPECT_EQ((*entry(tree, "Canvas/Name"))["inputText"], "lunoxa");
  EXPECT_EQ((*entry(tree, "Canvas/Name"))["interactable"], true);

  const Json* c = entry(tree, "Cube");
  ASSERT_TRUE(c);
  // The position must read 0.1, not the 0.10000000149 that a float widened to double would give.
  EXPECT_EQ((*c)["position"], Json::parse("[1.5, 0.1, -2.0]"));
  EXPECT_EQ((*c)["visible"], false) << "no camera sees it";
  EXPECT_FALSE(c->contains("rect"));
  (void)below;
}

TEST_F(Tree, TheScreenShowsTheRequestAndTheMainCamerasViewportAsTheGameComputedThem) {
  rt.setScreenSize(1920, 1080);
  // Without a request or a camera both members are still there, holding null, so a reader need not
  // test for the keys.
  EXPECT_EQ(TreeDump::of(rt)["screen"],
            Json::parse(R"({"width": 1920, "height": 1080, "resolutionRequest": null, "mainCameraViewport": null})"));

  GameObject* go = GameObject::create("Main Camera");
  go->setTag("MainCamera");
  auto* cam = go->addComponent<Camera>();
  // The width is 0.5625 / 1.7778 = 0.31640625 of the screen, and half of what is left,
  // 0.341796875, lies on each side. The expected x below is that number to eight decimals.
  cam->rect = {(1.0f - 0.5625f / (1920.0f / 1080.0f)) / 2.0f, 0.0f, 0.31640625f, 1.0f};
  Screen::SetResolution(1080, 607, true);
  const Json tree = TreeDump::of(rt);
  EXPECT_EQ(tree["screen"]["resolutionRequest"], Json::parse(R"({"width": 1080, "height": 607, "fullScreen": true})"));
  const Json viewport = Json::parse(R"({"x": 0.34179688, "y": 0.0, "width": 0.31640625, "height": 1.0})");
  EXPECT_EQ(tree["screen"]["mainCameraViewport"], viewport);
  // The camera's own entry repeats the viewport shown under the screen.
  EXPECT_EQ((*entry(tree, "Main Camera"))["viewport"], viewport);
}

// A component that is also a StateReporter; the dump picks up whatever line the test has put in.
struct Reporter : Component, StateReporter {
  std::string line;
  std::string stateText() const override { return line; }
};

TEST_F(Tree, StateReportersGiveTheirObjectAState) {
  GameObject* owner = GameObject::create("Owner");
  owner->addComponent<Reporter>()->line = "interstitial loaded, rewarded showing";
  GameObject* both = GameObject::create("Both");
  both->addComponent<Reporter>()->line = "a";
  // Two reporters on one object share a single state, joined with a semicolon in the order they
  // were added.
  both->addComponent<Reporter>()->line = "b";
  GameObject::create("Plain");
  rt.frame(kFrame);
  const Json tree = TreeDump::of(rt);
  EXPECT_EQ((*entry(tree, "Owner"))["state"], "interstitial loaded, rewarded showing");
  EXPECT_EQ((*entry(tree, "Both"))["state"], "a; b");
  // Without a reporter the key is left out altogether, neither null nor empty.
  EXPECT_FALSE(entry(tree, "Plain")->contains("state"));
}

// Where a finger finds a 3D object: its pivot and, for what takes presses, the
// box of its silhouette, both on the reference canvas whatever the window.
TEST_F(Tree, ThreeDObjectsShowWhereTheCameraSeesThem) {
  // Straight ahead along +z with a 90 degree view: depth d spans 2d vertically.
  GameObject* camera = GameObject::create("Main Camera");
  camera->setTag("MainCamera");
  auto* cam = camera->addComponent<Camera>();
  cam->fieldOfView = 90.0f;
  // A ball of radius 1, 10 ahead and 2 up, that takes presses; the ball's
  // mesh hangs under the pressed object, as a character's parts do.
  GameObject* ball = GameObject::create("Ball");
  ball->transform().setPosition({0.0f, 2.0f, 10.0f});
  ball->addComponent<Spy>();
  GameObject* mesh = GameObject::create("Mesh");
  mesh->transform().setParent(&ball->transform(), false);
  mesh->addComponent<MeshRenderer>(Primitives::sphere(1.0f, 48, 32), nullptr);
  GameObject::create("Behind")->transform().setPosition({0.0f, 0.0f, -5.0f});

  struct Shape {
    int width, height;
    ViewportRect viewport;  // the 9:16 picture inside the window, as the screen fit sets it
  };
  for (const Shape& shape : {Shape{540, 960, {}}, Shape{1080, 2340, {0.0f, 0.0897436f, 1.0f, 0.8205128f}},
                             Shape{1536, 2048, {0.125f, 0.0f, 0.75f, 1.0f}}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    rt.setScreenSize(shape.width, shape.height);
    cam->rect = shape.viewport;
    rt.frame(kFrame);
    const Json tree = TreeDump::of(rt);

    // 2 up at depth 10 is a fifth of the half height (960) above the centre.
    const Json& point = (*entry(tree, "Ball"))["screenPoint"];
    ASSERT_TRUE(point.is_array());
    EXPECT_NEAR(point[0].get<double>(), 540.0, 0.5);
    EXPECT_NEAR(point[1].get<double>(), 960.0 - 192.0, 0.5);
    // The ball's outline, not its bounding box (whose near corners stand out
    // further): the planes through the eye that touch the ball, y = k z with
    // (2 - 10 k)^2 = 1 + k^2 and x = k z with k = 1 / sqrt(99), give its top,
    // bottom and sides.
    const double top = (40.0 + std::sqrt(412.0)) / 198.0, bottom = (40.0 - std::sqrt(412.0)) / 198.0;
    const double side = 1.0 / std::sqrt(99.0);
    const Json& rect = (*entry(tree, "Ball"))["screenRect"];
    ASSERT_TRUE(rect.is_object());
    EXPECT_NEAR(rect["y"].get<double>(), 960.0 * (1.0 - top), 1.0);
    EXPECT_NEAR(rect["height"].get<double>(), 960.0 * (top - bottom), 1.0);
    EXPECT_NEAR(rect["x"].get<double>(), 540.0 - 960.0 * side, 1.0);
    EXPECT_NEAR(rect["width"].get<double>(), 2.0 * 960.0 * side, 1.0);

    EXPECT_TRUE((*entry(tree, "Ball/Mesh"))["screenPoint"].is_array());
    EXPECT_FALSE(entry(tree, "Ball/Mesh")->contains("screenRect")) << "a part takes no presses of its own";
    EXPECT_TRUE((*entry(tree, "Behind"))["screenPoint"].is_null()) << "behind the camera";
    EXPECT_FALSE(entry(tree, "Canvas")->contains("screenPoint")) << "the UI has its rect";
  }
}

}  // namespace
}  // namespace tp::test
