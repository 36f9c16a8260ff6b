#pragma once
// The clear screen: the post just published, with the account's name and
// picture, a post picture, the followers won counting up from 0 and then the
// like line counting up. Next post banks the followers and saves; home leaves.

#include "engine/runtime/game_api.h"

namespace tp {

class Image;
class Text;

class UI_Clear : public Component {
 public:
  Ref<Text> userName;
  Ref<Text> postsText;
  Ref<Text> followersText;
  Ref<Text> likeByText;
  Ref<Image> profileImage;
  Ref<Image> postImage;

  // After the likes, the posts figure waits this long before it ticks up.
  static constexpr float kPostTickDelay = 0.3f;

  void Start() override;
  // The count-up: followers to `target`, then likes to `target2`, each in
  // about one second of game time; then the posts figure ticks to the count
  // with this post.
  Routine Count(float target, float target2, float current, float current2);
  void OnNextPosts();
  void OnHome();
};

}  // namespace tp
