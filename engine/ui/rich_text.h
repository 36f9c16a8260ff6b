#pragma once
// Rich-text markup of labels: <b>...</b> (bold), <size=N>...</size> (N
// reference pixels, a positive number) and <color=#RRGGBB>...</color> (or
// #RRGGBBAA), nested in any depth. A tag only counts when it is well formed
// and closed in the right order; anything else (an unknown tag, a broken one,
// one never closed, a closing tag without its opening) is shown as typed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace tp {

struct TextRun {
  std::string text;
  float size = 0.0f;
  bool bold = false;
  std::optional<glm::vec4> color;  // none: the label's own colour

  bool operator==(const TextRun&) const = default;
};

// Splits `source` into runs of one style; neighbouring runs of the same style
// are merged and empty runs left out.
std::vector<TextRun> parseRichText(std::string_view source, float baseSize, bool baseBold);

}  // namespace tp
