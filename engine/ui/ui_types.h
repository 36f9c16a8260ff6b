#pragma once
// Small value types shared by the UI toolkit.

#include <algorithm>

#include <glm/glm.hpp>

namespace tp {

// An axis-aligned rectangle: x, y is the lower left corner (y up).
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Edges count as inside, so a press on the border of two touching buttons
  // goes to the top-most one.
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool empty() const { return width <= 0.0f || height <= 0.0f; }
  static UiRect fromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  UiRect intersect(const UiRect& o) const {
    const glm::vec2 lo = glm::max(min(), o.min());
    const glm::vec2 hi = glm::max(lo, glm::min(max(), o.max()));
    return fromMinMax(lo, hi);
  }
  bool operator==(const UiRect&) const = default;
};

// Where content sits inside a rectangle: text in its label, children in a layout group.
enum class Alignment {
  TopLeft,
  Top,
  TopRight,
  Left,
  Centre,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

// 0 left, 0.5 centre, 1 right.
inline float horizontalFactor(Alignment a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (measured downwards).
inline float verticalFactor(Alignment a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace tp
