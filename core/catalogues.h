#pragma once
// The game manager's catalogues, filled from the baked assets: profile, post
// and comment pictures and one stage figure per post.

#include <cstdint>
#include <functional>
#include <string>

namespace tp {

class GameManager;

// Posts listed up front in the post picture and stage catalogues; both answer
// for every later post by the same rules.
inline constexpr int kCataloguePosts = 5000;

// Gives `gm` its four catalogues: the profile and comment pictures of the asset
// baker's manifest under `assetFolder`; post pictures, the baked ones first and
// then pictures composed from the baked layers for any later post; and stage
// figures, followersOf(post) for any post from 0.
// Throws std::runtime_error when the manifest cannot be read.
void fillCatalogues(GameManager& gm, const std::string& assetFolder,
                    const std::function<std::int32_t(int post)>& followersOf);

}  // namespace tp
