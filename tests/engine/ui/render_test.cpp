// Drawing the UI offscreen: glyphs of both scripts reach the screen, and a
// sample screen is written out to look at.

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/primitives.h"
#include "engine/platform/platform.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/offscreen_surface.h"

namespace tp::test {
namespace {

constexpr int kW = 540;
constexpr int kH = 960;
constexpr float kFrame = 1.0f / 60.0f;

class UiRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto why = surface.open(rt, kW, kH)) GTEST_SKIP() << "no offscreen GL: " << *why;
    canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
  }

  void draw() {
    rt.frame(kFrame);
    surface.draw(rt);
  }

  // Pixels of a screen rectangle darker than `limit` in every channel.
  int darkPixels(const UiRect& r, int limit = 110) {
    return surface.count(r, [&](Pixel p) { return p.r < limit && p.g < limit && p.b < limit; });
  }

  // The drawn colour at a screen point, 0..1 per channel.
  glm::vec3 pixelAt(glm::vec2 p) { return surface.at(p).unit(); }

  Text* label(GameObject* parent, const std::string& text, glm::vec2 size, glm::vec2 pos, float fontSize) {
    RectTransform* r = RectTransform::create("Label", &parent->transform());
    r->place({0.5f, 0.5f}, size, pos);
    Text* t = r->gameObject()->addComponent<Text>(text);
    t->fontSize = fontSize;
    t->alignment = Alignment::Centre;
    t->color = {0.12f, 0.12f, 0.16f, 1.0f};
    return t;
  }

  UiSystem& ui() { return rt.system<UiSystem>(); }

  OffscreenSurface surface;  // declared first: the context outlives the runtime's GL objects
  Runtime rt;
  GameObject* canvas = nullptr;
};

// A scene's pictures are uploaded while it loads, those of its hidden screens
// too, so showing one later in play uploads nothing. At launch, before the
// first frame, they follow the first frame instead, a few a frame.
TEST_F(UiRender, ASceneLoadUploadsEverySpriteItsBuilderAskedFor) {
  std::shared_ptr<Sprite> made;
  const float softness[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  rt.scenes().add("Pictures", 1, [&](Runtime&) {
    made = Sprite::fromPixels(2, 2, std::vector<std::uint8_t>(16, 200));
    (void)ui().sprites().load("/no/such/picture.png");
    for (float soft : softness) (void)ui().sprites().rounded(soft);
  });
  const auto uploaded = [&] {
    int n = 0;
    for (float soft : softness) n += ui().sprites().rounded(soft)->uploaded();
    return n;
  };
  rt.loadSceneNow("Pictures");
  EXPECT_EQ(uploaded(), 0) << "the launch scene waits for its first frame";
  draw();
  EXPECT_EQ(uploaded(), UiSystem::kUploadsAFrame);
  draw();
  EXPECT_EQ(uploaded(), 6);
  EXPECT_TRUE(ui().sprites().load("/no/such/picture.png")->failed()) << "a missing file is logged, not retried";
  EXPECT_FALSE(made->uploaded()) << "a sprite outside the cache waits for its first draw";

  rt.loadSceneNow("Pictures");
  EXPECT_EQ(uploaded(), 6) << "after launch a load uploads at once";
  EXPECT_TRUE(ui().sprites().rounded(0.5f)->uploaded());
}

// A scene load lets go of the pictures of the scenes before it that nothing
// shows and the new scene did not ask for: a post picture a post once showed
// must not stay in memory for the rest of the game.
TEST_F(UiRender, ASceneLoadReleasesPicturesNoLongerShown) {
  const std::string dir = ::testing::TempDir();
  auto picture = [&](const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xff8040ffu);
    const std::string path = dir + "/" + name;
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
  };
  const std::string post1 = picture("post1.png"), post2 = picture("post2.png"), kept = picture("kept.png");
  std::shared_ptr<Sprite> held;
  int scene = 0;
  rt.scenes().add("Post", 1, [&](Runtime&) {
    ++scene;
    (void)ui().sprites().load(scene == 1 ? post1 : post2);
    if (scene == 1) held = ui().sprites().load(kept);
    (void)ui().sprites().load("/no/such/picture.png");
  });
  rt.loadSceneNow("Post");
  draw();  // the launch frame, after which the launch scene's pictures upload
  EXPECT_EQ(ui().sprites().fileCount(), 3u);
  const std::weak_ptr<Sprite> first = ui().sprites().load(post1);
  rt.loadSceneNow("Post");
  EXPECT_EQ(ui().sprites().fileCount(), 3u) << "post1 goes, post2 comes; the held and the failed files stay";
  EXPECT_EQ(ui().sprites().load(kept).get(), held.get());
  EXPECT_TRUE(ui().sprites().load("/no/such/picture.png")->failed()) << "a missing file is not retried";
  EXPECT_TRUE(first.expired()) << "post1 and its texture were released";
}

TEST_F(UiRender, LatinAndHangulLabelsBothDrawGlyphs) {
  RectTransform* panel = RectTransform::create("Panel", &canvas->transform());
  panel->place({0.5f, 0.5f}, {900, 600});
  Image* bg = panel->gameObject()->addComponent<Image>();
  bg->cornerRadius = 40;
  Text* latin = label(panel->gameObject(), "Get X5 <b>Reward</b>", {800, 120}, {0, 120}, 64);
  Text* hangul = label(panel->gameObject(), "리워드 광고 출력", {800, 120}, {0, -120}, 64);
  draw();

  const int latinInk = darkPixels(latin->rectTransform()->screenRect());
  const int hangulInk = darkPixels(hangul->rectTransform()->screenRect());
  EXPECT_GT(latinInk, 300) << "the Latin line drew no glyphs";
  EXPECT_GT(hangulInk, 300) << "the Hangul line drew no glyphs (no fallback font?)";
  // The panel between the lines stays clean white.
  EXPECT_EQ(darkPixels(UiRect::fromMinMax(panel->screenRect().centre() - glm::vec2(100, 8),
                                          panel->screenRect().centre() + glm::vec2(100, 8))),
            0);

  // Drawing the same labels again makes no new glyphs.
  EXPECT_GT(ui().stats().glyphsRendered, 0);
  draw();
  EXPECT_EQ(ui().stats().glyphsRendered, 0);
}

// An unchanged UI draws from the triangles it uploaded the frame before; a
// change is uploaded and shows at once, and going back shows the old again.
TEST_F(UiRender, AnUnchangedFrameUploadsNothingAndAChangeShowsAtOnce) {
  RectTransform* panel = RectTransform::create("Panel", &canvas->transform());
  panel->place({0.5f, 0.5f}, {900, 600});
  panel->gameObject()->addComponent<Image>();
  Text* count = label(panel->gameObject(), "1", {800, 200}, {0, 0}, 120);
  const UiRect where = count->rectTransform()->screenRect();
  draw();
  EXPECT_TRUE(ui().stats().uploaded);
  const int one = darkPixels(where);
  EXPECT_GT(one, 50);
  draw();
  EXPECT_FALSE(ui().stats().uploaded);
  EXPECT_EQ(darkPixels(where), one);
  count->text = "888";
  draw();
  EXPECT_TRUE(ui().stats().uploaded);
  EXPECT_GT(darkPixels(where), 2 * one);
  for (int i = 0; i < 2; ++i) {
    count->text = "1";
    draw();
    EXPECT_EQ(darkPixels(where), one) << "frame " << i;
  }
  EXPECT_FALSE(ui().stats().uploaded);
}

// A card popping in scales its labels every frame; their glyphs are rendered
// at a few sizes only, not at a new size every frame.
TEST_F(UiRender, AScalingCardRendersItsGlyphsAtAFewSizesOnly) {
  RectTransform* card = RectTransform::create("Card", &canvas->transform());
  card->place({0.5f, 0.5f}, {900, 600});
  Text* title = label(card->gameObject(), "Time is up", {800, 200}, {0, 0}, 96);
  int rendered = 0;
  for (int frame = 0; frame <= 16; ++frame) {
    const float s = 0.82f + 0.23f * static_cast<float>(frame) / 16.0f;
    card->transform().setLocalScale({s, s, 1.0f});
    draw();
    rendered += ui().stats().glyphsRendered;
  }
  card->transform().setLocalScale({1, 1, 1});
  draw();
  rendered += ui().stats().glyphsRendered;
  EXPECT_LE(rendered, 3 * 8) << "8 letters at 3 sizes at most";
  EXPECT_GT(darkPixels(title->rectTransform()->screenRect()), 300);
}

// A browser may take the GL context away and give back an empty one. Here a
// fresh context that shares nothing stands for it: every texture, buffer and
// shader of the 3D scene and the UI is made again from what the game keeps
// (a file, made pixels, glyphs, vertices), and the frame is the same as before.
TEST_F(UiRender, AFreshContextAfterALossDrawsTheSameFrame) {
  platform::expectGraphicsLoss();
  GameObject* eye = GameObject::create("Main Camera");
  eye->setTag("MainCamera");
  eye->transform().setPosition({0.0f, 2.0f, -6.0f});
  eye->transform().setEulerAngles({15.0f, 0.0f, 0.0f});
  eye->addComponent<Camera>()->backgroundColour = {0.56f, 0.80f, 0.96f, 1.0f};
  GameObject* block = GameObject::create("Block");
  block->transform().setEulerAngles({0.0f, 30.0f, 0.0f});
  block->addComponent<MeshRenderer>(Primitives::box(glm::vec3(2.0f)), Material::lit({1.0f, 0.55f, 0.3f, 1.0f}));

  const std::string file = ::testing::TempDir() + "/lost_context_picture.png";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, 0xff30a050u);
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
  RectTransform* picture = RectTransform::create("Picture", &canvas->transform());
  picture->place({0.5f, 1.0f}, {300, 300}, {-250, -250});
  picture->gameObject()->addComponent<Image>()->sprite = ui().sprites().load(file);
  RectTransform* card = RectTransform::create("Card", &canvas->transform());
  card->place({0.5f, 0.0f}, {700, 300}, {0, 250});
  card->gameObject()->addComponent<Image>()->cornerRadius = 40;  // the made rounded sprite
  label(card->gameObject(), "Tap to continue", {600, 120}, {0, 0}, 64);

  const auto frame = [&] {
    draw();
    std::vector<unsigned char> px(static_cast<size_t>(kW) * kH * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  const std::vector<unsigned char> before = frame();
  ASSERT_GT(darkPixels(UiRect{0, 0, static_cast<float>(kW), static_cast<float>(kH)}), 300) << "the label drew";

  SDL_GLContext lost = SDL_GL_GetCurrentContext();
  SDL_GLContext fresh = SDL_GL_CreateContext(surface.window());  // current from now on
  ASSERT_NE(fresh, nullptr) << SDL_GetError();
  platform::graphicsContextRestored();
  const std::vector<unsigned char> after = frame();
  size_t differ = 0;
  for (size_t i = 0; i < before.size(); ++i) differ += before[i] != after[i];
  EXPECT_EQ(differ, 0u) << "the frame after the loss differs from the one before";

  SDL_GL_MakeCurrent(surface.window(), lost);
  SDL_GL_DeleteContext(fresh);
}

// Colourfulness: the spread between the strongest and the weakest channel.
float chroma(glm::vec3 c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// A sample screen with every kind of element, written to ui_sample.png in the
// test's working folder for a person to look at, and checked where a fault
// would show: the button states, the bar's fill and the typed name.
TEST_F(UiRender, SampleScreenDrawsEveryElementInItsState) {
  const glm::vec4 ink{0.13f, 0.13f, 0.18f, 1.0f};
  const glm::vec4 soft{0.45f, 0.46f, 0.55f, 1.0f};
  const glm::vec4 accent{1.0f, 0.36f, 0.47f, 1.0f};
  auto box = [&](GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
    RectTransform* r = RectTransform::create(name, &parent->transform());
    r->place(anchor, size, pos);
    return r->gameObject();
  };
  auto text = [&](GameObject* parent, const std::string& value, glm::vec2 size, glm::vec2 pos, float fontSize,
                  glm::vec4 color, Alignment align = Alignment::Left) {
    Text* t = box(parent, "Text", {0.5f, 0.5f}, size, pos)->addComponent<Text>(value);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
  };

  Image* bg = box(canvas, "Background", {0.5f, 0.5f}, {1080, 1920}, {})->addComponent<Image>();
  bg->color = {0.94f, 0.93f, 0.98f, 1.0f};

  Image* shadow = box(canvas, "Shadow", {0.5f, 0.5f}, {960, 1500}, {0, 30 - 14})->addComponent<Image>();
  shadow->cornerRadius = 40;
  shadow->softEdge = 36;
  shadow->color = {0.25f, 0.2f, 0.4f, 0.22f};
  GameObject* card = box(canvas, "Card", {0.5f, 0.5f}, {920, 1460}, {0, 30});
  Image* cardImage = card->addComponent<Image>();
  cardImage->cornerRadius = 48;

  // Header: picture, name, counts.
  Image* avatar = box(card, "Avatar", {0.0f, 1.0f}, {150, 150}, {60, -60})->addComponent<Image>();
  avatar->cornerRadius = 75;
  avatar->color = accent;
  text(avatar->gameObject(), "L", {150, 150}, {}, 72, {1, 1, 1, 1}, Alignment::Centre)->bold = true;
  text(card, "<b>@lunoxa</b>", {560, 70}, {60, 625}, 48, ink);
  text(card, "<b>1204</b> followers   <b>12</b> posts", {560, 60}, {60, 565}, 34, soft);

  // Post picture and like line.
  Image* post = box(card, "Post", {0.5f, 1.0f}, {800, 460}, {0, -290})->addComponent<Image>();
  post->cornerRadius = 32;
  post->color = {0.55f, 0.72f, 0.98f, 1.0f};
  text(post->gameObject(), "Post 13", {800, 460}, {}, 64, {1, 1, 1, 0.95f}, Alignment::Centre)->shadowColor = {0, 0, 0,
                                                                                                               0.25f};
  text(card, "Like By <b>lunoxa</b> and <b>128 others</b>", {800, 60}, {0, -55}, 36, ink);

  // Countdown bar.
  Image* track = box(card, "Track", {0.5f, 0.5f}, {800, 34}, {0, -130})->addComponent<Image>();
  track->cornerRadius = 17;
  track->color = {0.88f, 0.87f, 0.93f, 1.0f};
  Image* fill = box(track->gameObject(), "Fill", {0.5f, 0.5f}, {800, 34}, {})->addComponent<Image>();
  fill->cornerRadius = 17;
  fill->color = accent;
  fill->type = ImageType::Filled;
  fill->setFillAmount(0.62f);

  // Name field.
  Image* fieldFrame = box(card, "NameField", {0.5f, 0.5f}, {800, 110}, {0, -230})->addComponent<Image>();
  fieldFrame->cornerRadius = 26;
  fieldFrame->color = {0.80f, 0.79f, 0.88f, 1.0f};
  Image* fieldFace = box(fieldFrame->gameObject(), "Face", {0.5f, 0.5f}, {794, 104}, {})->addComponent<Image>();
  fieldFace->cornerRadius = 23;
  fieldFace->color = {0.98f, 0.98f, 1.0f, 1.0f};
  Text* typed = text(fieldFrame->gameObject(), "", {740, 104}, {}, 44, ink);
  typed->wrap = false;
  InputField* field = fieldFrame->gameObject()->addComponent<InputField>();
  field->textComponent = typed;
  field->setCharacterLimit(12);
  field->setText("lunoxa_22");

  // Buttons: one that works, one that does not.
  GameObject* boost = box(card, "Boost", {0.5f, 0.0f}, {380, 130}, {-205, 200});
  Image* boostImage = boost->addComponent<Image>();
  boostImage->cornerRadius = 65;
  boostImage->color = accent;
  boost->addComponent<Button>();
  text(boost, "<b>Boost Post</b>", {380, 130}, {}, 44, {1, 1, 1, 1}, Alignment::Centre);
  GameObject* reward = box(card, "Reward", {0.5f, 0.0f}, {380, 130}, {205, 200});
  Image* rewardImage = reward->addComponent<Image>();
  rewardImage->cornerRadius = 65;
  rewardImage->color = {0.26f, 0.72f, 0.55f, 1.0f};
  reward->addComponent<Button>()->setInteractable(false);
  text(reward, "<b>Get X5</b>\n<size=30>600</size>", {380, 130}, {}, 40, {1, 1, 1, 1}, Alignment::Centre)->lineSpacing =
      0.9f;

  // A cooldown pie and the Hangul label.
  Image* pieBack = box(card, "PieBack", {0.0f, 0.0f}, {96, 96}, {70, 40})->addComponent<Image>();
  pieBack->cornerRadius = 48;
  pieBack->color = {0.88f, 0.87f, 0.93f, 1.0f};
  Image* pie = box(pieBack->gameObject(), "Pie", {0.5f, 0.5f}, {96, 96}, {})->addComponent<Image>();
  pie->cornerRadius = 48;
  pie->color = {0.45f, 0.4f, 0.95f, 1.0f};
  pie->type = ImageType::Filled;
  pie->fillMethod = FillMethod::Radial360;
  pie->fillOrigin = 2;
  pie->setFillAmount(0.7f);
  text(card, "리워드 광고 출력", {640, 70}, {60, -640}, 40, soft);

  rt.frame(kFrame);
  field->activate();
  draw();
  const auto why = surface.save("ui_sample.png");
  EXPECT_FALSE(why.has_value()) << *why;

  // Beside each button's label, on its face.
  auto face = [&](GameObject* button) {
    const UiRect r = button->getComponent<RectTransform>()->screenRect();
    return pixelAt({r.x + r.width * 0.14f, r.centre().y});
  };
  const glm::vec3 working = face(boost);
  EXPECT_LT(glm::distance(working, glm::vec3(accent)), 0.03f) << "the working button shows its own colour";
  const glm::vec3 disabled = face(reward);
  const glm::vec3 own(rewardImage->color);
  EXPECT_GT(glm::distance(disabled, own), 0.05f) << "the disabled button does not show its own colour";
  EXPECT_LT(chroma(disabled), chroma(own) * 0.8f) << "the disabled button is dimmed to a duller colour";

  // The countdown bar is filled to 62 %: accent inside, the track beyond.
  const UiRect bar = track->gameObject()->getComponent<RectTransform>()->screenRect();
  const float y = bar.centre().y;
  EXPECT_LT(glm::distance(pixelAt({bar.x + bar.width * 0.55f, y}), glm::vec3(accent)), 0.03f);
  EXPECT_LT(glm::distance(pixelAt({bar.x + bar.width * 0.70f, y}), glm::vec3(track->color)), 0.03f);

  // The typed name is drawn in the field.
  const UiRect fieldRect = fieldFrame->gameObject()->getComponent<RectTransform>()->screenRect();
  EXPECT_GT(darkPixels(fieldRect), 150) << "no typed text in the name field";
}

}  // namespace
}  // namespace tp::test

namespace tp::test {
namespace {

// A scroll list of 30 rows, each an image whose pixels are made on its first
// draw: rows outside the view are neither drawn nor made, scrolling makes the
// rows that come in, a maker may put its work off, and a released texture is
// made again when its row is drawn.
TEST_F(UiRender, ScrollListDrawsAndMakesOnlyTheRowsInItsView) {
  RectTransform* view = RectTransform::create("List", &canvas->transform());
  view->place({0.5f, 0.5f}, {800.0f, 600.0f}, {0.0f, 0.0f});
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  RectTransform* content = RectTransform::create("Content", &view->transform());
  content->place({0.5f, 1.0f}, {800.0f, 0.0f}, {0.0f, 0.0f});
  content->setPivot({0.5f, 1.0f});
  auto* rows = content->gameObject()->addComponent<VerticalLayoutGroup>();
  rows->fitToContent = true;
  scroll->content = content;
  std::vector<int> made(30, 0);
  bool holdRow0 = true;
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int i = 0; i < 30; ++i) {
    RectTransform* row = RectTransform::create("Row", &content->transform());
    row->place({0.5f, 1.0f}, {800.0f, 200.0f}, {0.0f, 0.0f});
    auto* image = row->gameObject()->addComponent<Image>();
    image->sprite = Sprite::fromMaker(4, 4, [&made, &holdRow0, i]() -> std::optional<std::vector<std::uint8_t>> {
      if (i == 0 && holdRow0) return std::nullopt;
      ++made[static_cast<size_t>(i)];
      return std::vector<std::uint8_t>(64, 200);
    });
    sprites.push_back(image->sprite);
  }
  draw();
  // 600 high: rows 0 to 2 show; 1 and 2 are made, 0 waits for its maker.
  EXPECT_EQ(made[0], 0);
  EXPECT_EQ(made[1], 1);
  EXPECT_EQ(made[2], 1);
  EXPECT_FALSE(sprites[0]->uploaded());
  EXPECT_EQ(std::count(made.begin() + 3, made.end(), 0), 27);
  EXPECT_EQ(rt.system<UiSystem>().stats().culled, 27);
  holdRow0 = false;
  draw();
  EXPECT_EQ(made[0], 1);
  EXPECT_EQ(made[1], 1);  // made once only

  scroll->setNormalizedPosition({0.0f, 1.0f});  // to the end: rows 27 to 29
  draw();
  draw();
  EXPECT_EQ(made[29], 1);
  EXPECT_EQ(made[27], 1);
  EXPECT_EQ(made[15], 0);
  EXPECT_LT(sprites[1]->lastDrawn(), Sprite::renderCount);
  EXPECT_EQ(sprites[29]->lastDrawn(), Sprite::renderCount);
  sprites[29]->release();
  EXPECT_FALSE(sprites[29]->uploaded());
  draw();
  EXPECT_EQ(made[29], 2);
  EXPECT_TRUE(sprites[29]->uploaded());
}

}  // namespace
}  // namespace tp::test
