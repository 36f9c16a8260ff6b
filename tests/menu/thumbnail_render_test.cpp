// Gallery thumbnails made for real, in an offscreen GL context: the post
// picture layers they are composed from stay decoded while thumbnails live,
// and go with the last of them, so a player who opens the gallery after
// every post does not keep more of them each time.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/image_data.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/sprite.h"
#include "menu/post_thumbnail.h"
#include "tests/offscreen_surface.h"

namespace tp::test {
namespace {

TEST(PostThumbnailsRender, TheDecodedLayersGoWithTheLastThumbnail) {
  OffscreenSurface surface;  // first: the context outlives the runtime's GL objects
  if (auto why = surface.open(64, 64)) GTEST_SKIP() << "no offscreen GL: " << *why;
  Runtime rt;

  for (int visit = 0; visit < 3; ++visit) {
    std::vector<std::shared_ptr<Sprite>> gallery;
    for (long long post = 40; post < 44; ++post) gallery.push_back(PostThumbnails::of({"", post}));
    // A few are made a frame.
    for (int f = 0; f < 4; ++f) {
      rt.frame(0.02f);
      for (const auto& sprite : gallery) (void)sprite->texture();
    }
    for (const auto& sprite : gallery) ASSERT_TRUE(sprite->uploaded()) << "visit " << visit;
    EXPECT_GT(PostThumbnails::layersKept(), 0u);
    gallery.clear();  // the gallery closes
    EXPECT_EQ(PostThumbnails::layersKept(), 0u) << "visit " << visit;
  }
}

}  // namespace
}  // namespace tp::test
