// Rectangles and layout groups: anchors and world units, and children placed
// in sibling order as soon as they are added or moved.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tp::test {
namespace {

void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

class Layout : public UiFixture {};

TEST_F(Layout, WorldPositionIsCanvasUnitsFromTheCentre) {
  RectTransform* corner = element("Corner", canvasObject, {200, 100}, {50, -20}, {1.0f, 1.0f});
  // The pivot sits 50 px right of and 20 px below the upper right corner.
  expectNear(corner->worldPosition(), {5.4f + 0.5f, 9.6f - 0.2f, 0}, "corner");
  const UiRect w = corner->worldRect();
  EXPECT_NEAR(w.x, 5.9f - 2.0f, 1e-4);
  EXPECT_NEAR(w.yMax(), 9.4f, 1e-4);

  // Moving in world units moves anchoredPosition, also under a scaled parent.
  RectTransform* holder = element("Holder", canvasObject, {400, 400});
  holder->transform().setLocalScale({2.0f, 2.0f, 1.0f});
  RectTransform* pointer = element("Pointer", holder->gameObject(), {20, 20});
  pointer->setWorldPosition({1.5f, -0.5f, 7.0f});
  expectNear(pointer->worldPosition(), {1.5f, -0.5f, 0.0f}, "moved pointer");
  EXPECT_NEAR(pointer->anchoredPosition().x, 75.0f, 1e-3);
  EXPECT_EQ(pointer->worldPosition().z, 0.0f);

  // Stretching fills the parent minus the insets.
  RectTransform* fill = element("Fill", holder->gameObject(), {0, 0});
  fill->stretch(10, 20, 30, 40);
  const UiRect r = fill->rect();
  EXPECT_NEAR(r.width, 400 - 40, 1e-3);
  EXPECT_NEAR(r.height, 400 - 60, 1e-3);
  EXPECT_NEAR(fill->offsetMin().x, 10, 1e-3);
  EXPECT_NEAR(fill->offsetMax().y, -40, 1e-3);
}

TEST_F(Layout, CanvasFitsTheNineBySixteenPictureOnAnyScreen) {
  struct Case {
    int w, h;
    float scale;
    glm::vec2 centre;
  };
  for (const Case& c : {Case{1080, 1920, 1.0f, {540, 960}}, Case{720, 1280, 2.0f / 3.0f, {360, 640}},
                        Case{1536, 2048, 2048.0f / 1920.0f, {768, 1024}}, Case{1920, 1080, 0.5625f, {960, 540}}}) {
    rt.setScreenSize(c.w, c.h);
    const CanvasMapping m = canvas->mapping();
    EXPECT_NEAR(m.scale, c.scale, 1e-5) << c.w << "x" << c.h;
    // The top centre of the canvas is on the screen's middle column, inside the picture.
    RectTransform* top = element("Top", canvasObject, {0, 0}, {}, {0.5f, 1.0f});
    const glm::vec2 p = top->screenCentre();
    EXPECT_NEAR(p.x, c.centre.x, 1e-3);
    EXPECT_NEAR(p.y, c.centre.y + 960.0f * c.scale, 1e-3);
  }
}

class VerticalLayoutGroupTest : public UiFixture {
 protected:
  VerticalLayoutGroupTest() {
    RectTransform* r = element("Comments", canvasObject, {600, 800});
    list = r->gameObject()->addComponent<VerticalLayoutGroup>();
    list->padding.top = 10;
    list->spacing = 20;
    list->childAlignment = Alignment::Top;
  }
  RectTransform* bubble(const std::string& name, float height) {
    return element(name, list->gameObject(), {300, height});
  }
  // Upper edge of a child, reference pixels from the list's upper edge (positive down).
  float depth(RectTransform* child) {
    const UiRect listRect = list->gameObject()->getComponent<RectTransform>()->worldRect();
    return (listRect.yMax() - child->worldRect().yMax()) * 100.0f;
  }
  VerticalLayoutGroup* list = nullptr;
};

// A component that reads its place when it starts, as screens do.
class ReadsPlaceOnStart final : public Component {
 public:
  void Start() override { seen = RectTransform::of(gameObject())->worldPosition(); }
  glm::vec3 seen{-99.0f};
};

TEST_F(VerticalLayoutGroupTest, ChildrenAddedAtRunTimeAreInPlaceAtOnceAndFollowSiblingOrder) {
  RectTransform* a = bubble("A", 100);
  RectTransform* b = bubble("B", 50);
  EXPECT_NEAR(depth(a), 10, 1e-3);
  EXPECT_NEAR(depth(b), 10 + 100 + 20, 1e-3);
  // Centred across the list.
  EXPECT_NEAR(a->worldPosition().x, 0.0f, 1e-4);

  // Added during play and read in its own Start: already final.
  RectTransform* c = bubble("C", 60);
  auto* probe = c->gameObject()->addComponent<ReadsPlaceOnStart>();
  rt.frame(kFrame);
  expectNear(probe->seen, c->worldPosition(), "position read in Start");
  EXPECT_NEAR(depth(c), 10 + 100 + 20 + 50 + 20, 1e-3);

  // The newest to the top, then the oldest to the end.
  c->transform().setAsFirstSibling();
  EXPECT_NEAR(depth(c), 10, 1e-3);
  EXPECT_NEAR(depth(a), 10 + 60 + 20, 1e-3);
  a->transform().setAsLastSibling();
  EXPECT_NEAR(depth(b), 10 + 60 + 20, 1e-3);
  EXPECT_NEAR(depth(a), 10 + 60 + 20 + 50 + 20, 1e-3);

  // A hidden child takes no place; destroyed ones leave at the end of the frame.
  b->gameObject()->setActive(false);
  EXPECT_NEAR(depth(a), 10 + 60 + 20, 1e-3);
  Destroy(c->gameObject());
  EXPECT_NEAR(depth(a), 10 + 60 + 20, 1e-3) << "until the frame ends a destroyed child keeps its place";
  rt.frame(kFrame);
  EXPECT_NEAR(depth(a), 10, 1e-3);
}

TEST_F(VerticalLayoutGroupTest, FitToContentGrowsTheListAndStretchedChildrenFillIt) {
  list->fitToContent = true;
  list->stretchChildren = true;
  list->padding.bottom = 30;
  RectTransform* a = bubble("A", 100);
  bubble("B", 200);
  RectTransform* self = list->gameObject()->getComponent<RectTransform>();
  EXPECT_NEAR(self->rect().height, 10 + 100 + 20 + 200 + 30, 1e-3);
  EXPECT_NEAR(a->rect().width, 600, 1e-3);
  EXPECT_NEAR(self->sizeDelta().y, self->rect().height, 1e-3);
}

TEST_F(Layout, HorizontalAndGridGroupsPlaceInReadingOrder) {
  RectTransform* row = element("Row", canvasObject, {1000, 200});
  auto* h = row->gameObject()->addComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childAlignment = Alignment::Centre;
  RectTransform* r1 = element("R1", row->gameObject(), {100, 100});
  RectTransform* r2 = element("R2", row->gameObject(), {200, 50});
  // The block of 310 px is centred: it starts 345 px left of the row's centre.
  EXPECT_NEAR(r1->worldRect().x * 100.0f, -155, 1e-2);
  EXPECT_NEAR(r2->worldRect().x * 100.0f, -155 + 110, 1e-2);
  EXPECT_NEAR(r2->worldPosition().y, row->worldPosition().y, 1e-4);

  // A gallery: three columns of 300 px tiles, newest first.
  RectTransform* gallery = element("Gallery", canvasObject, {960, 400});
  auto* g = gallery->gameObject()->addComponent<GridLayoutGroup>();
  g->cellSize = {300, 300};
  g->spacing = {30, 30};
  g->fitToContent = true;
  std::vector<RectTransform*> tiles;
  for (int i = 0; i < 5; ++i) tiles.push_back(element("Tile" + std::to_string(i), gallery->gameObject(), {1, 1}));
  const UiRect top = gallery->worldRect();
  EXPECT_NEAR(gallery->rect().height, 300 * 2 + 30, 1e-3) << "two rows";
  EXPECT_NEAR(tiles[0]->worldRect().x, top.x, 1e-4);
  EXPECT_NEAR(tiles[2]->worldRect().x * 100.0f, top.x * 100.0f + 660, 1e-2);
  EXPECT_NEAR(tiles[3]->worldRect().yMax() * 100.0f, top.yMax() * 100.0f - 330, 1e-2);
  EXPECT_NEAR(tiles[4]->rect().width, 300, 1e-3);
  tiles[4]->transform().setAsFirstSibling();
  EXPECT_NEAR(tiles[4]->worldRect().x, top.x, 1e-4);
  EXPECT_NEAR(tiles[4]->worldRect().yMax(), top.yMax(), 1e-4);
}

// The post gallery's way of adding tiles: copies of a template tile, each
// moved to the front, then the start tile moved before them all.
TEST_F(Layout, ClonedTilesKeepTheirPartsAndLineUpNewestFirst) {
  RectTransform* gallery = element("Gallery", canvasObject, {960, 1200});
  auto* grid = gallery->gameObject()->addComponent<GridLayoutGroup>();
  grid->cellSize = {300, 300};
  grid->spacing = {30, 30};
  RectTransform* start = element("StartPost", gallery->gameObject(), {300, 300});

  GameObject* templ = GameObject::createPrefab("Picture");
  templ->addComponent<RectTransform>()->place({0.5f, 0.5f}, {300, 300});
  templ->addComponent<Image>();
  int clicks = 0;
  templ->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
  RectTransform* label = RectTransform::create("Label", &templ->transform());
  label->gameObject()->addComponent<Text>("Post");

  std::vector<GameObject*> tiles;
  for (int j = 0; j < 3; ++j) {
    GameObject* copy = Instantiate(templ, &gallery->transform());
    copy->transform().setAsFirstSibling();
    copy->getComponentInChildren<Text>()->text = "Post " + std::to_string(j);
    tiles.push_back(copy);
  }
  start->transform().setAsFirstSibling();

  const UiRect box = gallery->worldRect();
  EXPECT_NEAR(start->worldRect().x, box.x, 1e-4);
  // Newest next to the start tile, oldest last.
  EXPECT_NEAR(RectTransform::of(tiles[2])->worldRect().x * 100.0f, box.x * 100.0f + 330, 1e-2);
  EXPECT_NEAR(RectTransform::of(tiles[0])->worldRect().yMax() * 100.0f, box.yMax() * 100.0f - 330, 1e-2);
  // Each copy has its own label and a working button.
  EXPECT_EQ(tiles[1]->getComponentInChildren<Text>()->text, "Post 1");
  EXPECT_EQ(templ->getComponentInChildren<Text>(true)->text, "Post");
  tap(tiles[1]);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tp::test
