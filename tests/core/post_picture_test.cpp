/*
 * Composes post pixels with and without a shared PostLayerSet and expects the same rgba both ways.
 * The expected size of the set comes from a second source: the layer uses that
 * content::composePostPicture lists, gathered as distinct pairs of path and size. A failed read
 * must name the layer's path and leave the set empty.
 */
#include "core/post_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/asset_catalog.h"
#include "content/post_picture_rule.h"

namespace tp {
namespace {

// A set of layers composes the very pictures a lone call does, reads each
// layer once for each picture size, and holds nothing else.
TEST(PostPictureTest, ALayerSetGivesTheSamePicturesAndKeepsEachLayerOnce) {
  const std::string assets = content::assetDir();
  PostLayerSet layers;
  std::set<std::pair<std::string, int>> used;
  for (const int size : {192, 512}) {
    for (std::int64_t post = 40; post < 46; ++post) {
      const PostPixels alone = composePostPixels(assets, post, size);
      const PostPixels kept = composePostPixels(assets, post, size, &layers);
      EXPECT_EQ(kept.rgba, alone.rgba) << "post " << post << " at " << size;
      for (const content::PostLayerUse& use : content::composePostPicture(post).layers) {
        // The size is part of the key, so a layer drawn at both 192 and 512 counts as two, while
        // one shared by posts 40 and 41 at 192 counts once.
        used.emplace(content::postLayerPath(use.kind, use.index), size);
      }
      EXPECT_EQ(layers.size(), used.size()) << "post " << post << " at " << size;
    }
  }
  (void)composePostPixels(assets, 42, 192, &layers);
  EXPECT_EQ(layers.size(), used.size()) << "a post made again reads nothing new";
}

TEST(PostPictureTest, AMissingLayerIsNamedAndKeepsNothing) {
  PostLayerSet layers;
  try {
    (void)composePostPixels("/no/such/folder", 40, 192, &layers);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/no/such/folder/post/layers/"), std::string::npos) << e.what();
  }
  EXPECT_EQ(layers.size(), 0u);
}

}  // namespace
}  // namespace tp
