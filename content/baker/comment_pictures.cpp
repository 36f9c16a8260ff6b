// Comment bubbles: a commenter's tiny avatar beside a white speech bubble with their name,
// a short friendly comment and a little heart.

#include "content/asset_catalog.h"
#include "content/baker/bake.h"

#include <algorithm>
#include <array>

namespace tp::baker {

namespace {

using namespace palette;

// One row supplies everything that varies between two comment pictures. The text and user are both
// drawn and copied into the returned Json, while avatar is the number handed to drawAvatar.
struct Comment {
  const char* text;
  const char* user;
  int avatar;
};

// A row's position is its picture number, so moving a row changes which file it lands in. Rows
// left out would compile but hold null strings, so the table must grow with kCommentPictureCount.
const std::array<Comment, tp::content::kCommentPictureCount> kComments = {{
    {"So cute!", "@mochi_fox", 0},
    {"Love this", "@bunbun", 1},
    {"Wow!!", "@teddy", 2},
    {"Amazing shot!", "@curlz", 3},
    {"Twins!!", "@hoppy", 4},
    {"Obsessed", "@pinkstar", 5},
    {"Best post ever", "@kitkat", 6},
    {"Made my day", "@beanie_b", 7},
    {"Adorable", "@pandapal", 8},
    {"Need this!", "@capcap", 9},
    {"Haha yes!", "@froggo", 10},
    {"Stunning", "@chickpea", 11},
    {"Goals!", "@sunny_d", 3},
    {"Perfect match", "@luna", 5},
    {"Sooo pretty", "@mimi", 1},
    {"Iconic", "@rocket", 9},
}};

}  // namespace

Json bakeCommentPictures(AssetWriter& out) {
  using tp::content::kCommentPictureHeight;
  using tp::content::kCommentPictureWidth;
  Json list = Json::array();
  for (int i = 0; i < tp::content::kCommentPictureCount; ++i) {
    const Comment& c = kComments[static_cast<std::size_t>(i)];
    Canvas canvas(kCommentPictureWidth, kCommentPictureHeight);
    cairo_t* cr = canvas.cr();
    const double h = kCommentPictureHeight;
    const double avatarR = 50, avatarX = 66, avatarY = h / 2;
    const double bx = 134, by = 16, bw = kCommentPictureWidth - bx - 14, bh = h - 36;

    // The outline is a callable because fillWithShadow takes the shape as a path function, for the
    // shadow and the fill alike.
    auto bubble = [&](cairo_t* p) {
      roundedRect(p, bx, by, bw, bh, 40);
      // The tail points at the avatar.
      // Drawn clockwise like the rectangle, so the overlap fills instead of cancelling.
      cairo_move_to(p, bx + 30, by + bh * 0.74);
      cairo_curve_to(p, bx + 14, by + bh * 0.84, bx - 4, by + bh * 0.9, bx - 24, by + bh * 0.9);
      cairo_curve_to(p, bx - 18, by + bh * 0.82, bx - 8, by + bh * 0.7, bx + 4, by + bh * 0.52);
      cairo_close_path(p);
    };
    fillWithShadow(cr, bubble, kWhite, 12, 4);

    // The disc is 5 pixels larger than the avatar's radius and goes down first, leaving a white
    // rim. It is painted after the bubble because its right edge (66 + 55 = 121) reaches past the
    // tail's tip at x = 110.
    fillWithShadow(
        cr, [&](cairo_t* p) { circle(p, avatarX, avatarY, avatarR + 5); }, kWhite, 8, 3);
    drawAvatar(cr, c.avatar, avatarX, avatarY, avatarR);

    const double textX = bx + 30;
    // The 30 is the left inset and the 80 is kept for the heart. The heart's left edge lies 46 +
    // 19 = 65 pixels from the bubble's right side, so fitted text ends 15 pixels before it.
    const double maxWidth = bw - 30 - 80;
    drawText(cr, c.user, textX, by + 30, 20, kInkSoft, Align::Left, true);
    // Long text shrinks one pixel at a time until it fits. At 22 the loop stops, and the text is
    // drawn at that size whatever its width.
    double size = 36;
    while (size > 22 && textWidth(cr, c.text, size) > maxWidth) size -= 1;
    drawText(cr, c.text, textX, by + 72, size, kInk, Align::Left, true);

    // A liked heart at the end of the bubble.
    const double hx = bx + bw - 46, hy = by + bh / 2 + 2;
    heartPath(cr, hx, hy, 38);
    setColour(cr, kAccent);
    cairo_fill(cr);
    ellipse(cr, hx - 8, hy - 7, 4, 6);
    setColour(cr, withAlpha(kWhite, 0.6));
    cairo_fill(cr);

    // writePng starts the entry, and the words shown in the picture are added to it. The list
    // keeps picture order.
    Json entry = out.writePng(canvas, tp::content::commentPicturePath(i));
    entry["text"] = c.text;
    entry["user"] = c.user;
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace tp::baker
