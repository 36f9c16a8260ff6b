// Every kind of character can be told from every other without colour: each
// kind is drawn alone on the stage at 540 x 960, the picture is turned to grey,
// and the patch around the character is shrunk to 16 x 16 grey cells, a
// silhouette-and-luminance descriptor. The least distinct pair of kinds must
// still differ by kLeastApart grey levels, root mean square over the cells
// (README, "Telling the kinds apart"). Writes kinds_grey.png, every kind's
// patch side by side, to look at.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL_image.h>

#include "content/characters/character_kind.h"
#include "content/characters/character_model.h"
#include "engine/app/gl_window.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen_box.h"
#include "engine/runtime/runtime.h"
#include "scenes/stage_layout.h"
#include "scenes/stage_scene.h"
#include "tests/quiet_runtime.h"

namespace tp::test {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kCells = 16;
// Grey levels (0 to 255), root mean square over the 256 cells.
constexpr double kLeastApart = 12.0;

using Patch = std::array<double, kCells * kCells>;

double apart(const Patch& a, const Patch& b) {
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum / static_cast<double>(a.size()));
}

class KindContrast : public ::testing::Test {
 protected:
  void SetUp() override {
    GlWindowDef def;
    def.headless = true;
    def.width = kWidth;
    def.height = kHeight;
    window = std::make_unique<GlWindow>();
    if (auto why = window->open(def)) GTEST_SKIP() << "no offscreen GL: " << *why;
    rt = std::make_unique<Runtime>();
    rt->setScreenSize(kWidth, kHeight);
    // The stage's light, camera and floor, with one character at its centre.
    GameObject* cameraObject = GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    buildLightAndCamera(*rt, cameraObject->addComponent<Camera>());
    buildStageFloor();
  }
  void TearDown() override {
    rt.reset();
    window.reset();
  }

  GameObject* stand(const CharacterKind& kind) {
    GameObject* person = CharacterModel::build(kind, /*prefab=*/false, StageLayout::kFigureSize);
    person->transform().setPosition(kSpot);
    person->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    return person;
  }

  // The drawn picture in grey (Rec. 709 weights on the sRGB values), rows bottom first.
  std::vector<double> greyPicture() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    rt->render();
    glFinish();
    std::vector<unsigned char> px(static_cast<size_t>(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<double> grey(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < grey.size(); ++i) {
      grey[i] = 0.2126 * px[i * 4] + 0.7152 * px[i * 4 + 1] + 0.0722 * px[i * 4 + 2];
    }
    return grey;
  }

  // The mean grey of each cell of `window` (pixels, bottom left origin).
  static Patch patchOf(const std::vector<double>& grey, const ScreenBox& window) {
    Patch p{};
    std::array<int, kCells * kCells> count{};
    const glm::ivec2 lo = glm::ivec2(glm::floor(window.min)), hi = glm::ivec2(glm::ceil(window.max));
    for (int y = std::max(lo.y, 0); y < std::min(hi.y, kHeight); ++y) {
      for (int x = std::max(lo.x, 0); x < std::min(hi.x, kWidth); ++x) {
        const int cx = std::min(kCells - 1, (x - lo.x) * kCells / std::max(1, hi.x - lo.x));
        const int cy = std::min(kCells - 1, (y - lo.y) * kCells / std::max(1, hi.y - lo.y));
        p[static_cast<size_t>(cy * kCells + cx)] += grey[static_cast<size_t>(y) * kWidth + x];
        ++count[static_cast<size_t>(cy * kCells + cx)];
      }
    }
    for (size_t i = 0; i < p.size(); ++i) p[i] /= std::max(1, count[i]);
    return p;
  }

  // Every kind's patch, side by side, rows top first, for a person to look at.
  static void writeSheet(const std::vector<Patch>& patches, const std::string& path) {
    constexpr int kScale = 6;
    const int perRow = 10;
    const int rows = (static_cast<int>(patches.size()) + perRow - 1) / perRow;
    const int w = perRow * (kCells + 1) * kScale, h = rows * (kCells + 1) * kScale;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 40, 40));
    for (size_t k = 0; k < patches.size(); ++k) {
      const int ox = static_cast<int>(k % perRow) * (kCells + 1) * kScale;
      const int oy = static_cast<int>(k / perRow) * (kCells + 1) * kScale;
      for (int cy = 0; cy < kCells; ++cy) {
        for (int cx = 0; cx < kCells; ++cx) {
          const auto v = static_cast<Uint8>(std::clamp(patches[k][static_cast<size_t>(cy * kCells + cx)], 0.0, 255.0));
          SDL_Rect r{ox + cx * kScale, oy + (kCells - 1 - cy) * kScale, kScale, kScale};
          SDL_FillRect(s, &r, SDL_MapRGB(s->format, v, v, v));
        }
      }
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
  }

  static constexpr glm::vec3 kSpot{0.0f, 0.0f, 0.0f};  // the floor's centre
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<Runtime> rt;
};

TEST_F(KindContrast, TheLeastDistinctPairOfKindsStillDiffersInGrey) {
  const std::vector<CharacterKind>& kinds = CharacterKinds::all();
  // One window for all: the box around every kind's silhouette on the spot.
  std::optional<ScreenBox> window;
  for (const CharacterKind& kind : kinds) {
    GameObject* person = stand(kind);
    const std::optional<ScreenBox> box = screenBoxOf(*person, *Camera::main());
    ASSERT_TRUE(box.has_value()) << kind.name;
    window = window ? ScreenBox{glm::min(window->min, box->min), glm::max(window->max, box->max), 0.0f} : *box;
    Destroy(person);
    rt->frame(0.0f);
  }
  window->min -= glm::vec2(2.0f);
  window->max += glm::vec2(2.0f);

  std::vector<Patch> patches;
  for (const CharacterKind& kind : kinds) {
    GameObject* person = stand(kind);
    patches.push_back(patchOf(greyPicture(), *window));
    Destroy(person);
    rt->frame(0.0f);
  }
  writeSheet(patches, "kinds_grey.png");

  double least = 1e9;
  size_t a = 0, b = 0;
  for (size_t i = 0; i < patches.size(); ++i) {
    for (size_t j = i + 1; j < patches.size(); ++j) {
      const double d = apart(patches[i], patches[j]);
      if (d < least) {
        least = d;
        a = i;
        b = j;
      }
    }
  }
  std::printf("least distinct pair: %s and %s, %.1f grey levels apart (at least %.1f)\n", kinds[a].name.c_str(),
              kinds[b].name.c_str(), least, kLeastApart);
  EXPECT_GE(least, kLeastApart) << kinds[a].name << " and " << kinds[b].name << " look alike in grey";
}

}  // namespace
}  // namespace tp::test
