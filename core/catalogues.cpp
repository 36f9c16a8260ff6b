/*
 * Fills the manager's picture and stage catalogues, each with a list made up front and, for posts
 * and stages, a rule for the indices beyond it.
 */
#include "core/catalogues.h"

#include <memory>

#include "core/game_manager.h"

namespace tp {

void fillCatalogues(GameManager& gm, const std::string& assetFolder,
                    const std::function<std::int32_t(int post)>& followersOf) {
  gm.profileImageData = ImageData::fromManifest(assetFolder, "profile_pictures");
  gm.postImageData = ImageData::fromManifest(assetFolder, "post_pictures");
  // Posts past the baked pictures get pictures composed from the baked layers.
  auto& posts = gm.postImageData->images;
  // Starts at the number of baked pictures, so an entry's place equals its post number: after 20
  // baked ones, posts 20 to 4999 are added.
  for (long long post = static_cast<long long>(posts.size()); post < kCataloguePosts; ++post) {
    posts.push_back(Picture{"", post});
  }
  gm.postImageData->beyond = [](int post) { return Picture{"", post}; };
  gm.commentImageData = ImageData::fromManifest(assetFolder, "comment_pictures");
  gm.stageData = std::make_shared<StageData>();
  gm.stageData->Stage.reserve(kCataloguePosts);
  for (int post = 0; post < kCataloguePosts; ++post) gm.stageData->Stage.push_back(followersOf(post));
  // Called for later posts too, so whatever followersOf refers to must outlive this call.
  gm.stageData->beyond = followersOf;
}

}  // namespace tp
