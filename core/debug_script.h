#pragma once
// DebugScript: the tester's panel of the main scene. Its number field sets the
// post count, the follower total or the profile picture index of the live
// record, saved at once; its exit button saves and reloads the main scene.
// The panel is only reachable in a game started with --debug.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/runtime/game_api.h"
#include "engine/ui/text.h"

namespace tp {

class DebugScript : public Component {
 public:
  // The number field's label; every Set button parses what it shows.
  Ref<Text> text;

  // The most posts the panel sets: each post adds an entry to two lists of the
  // save, and the gallery builds a tile per post.
  static constexpr std::int32_t kMaxPosts = 100000;

  void OnPostsCountEdit();
  void OnFollowersCountEdit();
  void OnProfileImageIDCountEdit();
  void ExitDebug();

  // A whole decimal number with an optional sign, blanks allowed around it,
  // within the 32-bit signed range; none for anything else.
  static std::optional<std::int32_t> parseNumber(std::string_view typed);

 private:
  // The number in the field, or none (logged) when it is not one.
  std::optional<std::int32_t> readNumber(const char* operation) const;
  void save() const;
};

}  // namespace tp
