#pragma once
// One post of the gallery, opened by a tap on its tile: its picture, "Post
// {n}" and its likes. It shows only what the record and the catalogue hold: a
// post without a like entry shows no likes, one without a picture shows none,
// each logged once. Back, its close button or a tap outside the card closes it.

#include <cstdint>

#include "engine/runtime/game_api.h"
#include "screens/index_error_log.h"

namespace tp {

class Image;
class Text;

class UI_PostView : public Component {
 public:
  Ref<Image> postImage;
  Ref<Text> postTitle;
  // The heart and the count, hidden when the record holds no likes for the post.
  Ref<GameObject> likesRow;
  Ref<Text> likesText;

  // Opens the view on post `post` (0-based: the post numbered post + 1).
  void Show(std::int32_t post);
  void OnClickClose();

  std::int32_t shownPost() const { return post_; }

 private:
  std::int32_t post_ = -1;
  IndexErrorLog missingPicture_;
  IndexErrorLog missingLikes_;
};

}  // namespace tp
