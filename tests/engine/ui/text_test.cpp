// Labels measured with the real fonts (no GL needed): line breaks, wrapping,
// best fit, the Hangul fallback and caret places.

#include <gtest/gtest.h>

#include "engine/ui/font_library.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tp::test {
namespace {

// Each test gives a Text on the fixture's canvas its fields, then reads the layout back, so lines,
// glyphs and caret places are checked without drawing. Rectangle sizes are in reference units and
// layout sizes in screen pixels, so comparing the two goes through pixelScale(). Fields are
// changed between calls to layout(), and the next call must reflect them. SetUp skips the test
// body when there are no fonts to measure with.
class TextTest : public UiFixture {
 protected:
  Text* label(const std::string& text, glm::vec2 size) {
    Text* t = element("Label", canvasObject, size)->gameObject()->addComponent<Text>(text);
    t->fontSize = 40;
    return t;
  }
  void SetUp() override {
    if (!ui().fonts().ready()) GTEST_SKIP() << "no fonts installed";
  }
};

TEST_F(TextTest, BreaksAtNewlinesAndWrapsAtWordsInsideTheWidth) {
  Text* t = label("Get X5\n<size=30>600</size>", {600, 200});
  ASSERT_EQ(t->layout().lines.size(), 2u);
  EXPECT_LT(t->layout().lines[1].height, t->layout().lines[0].height) << "the smaller size makes a lower line";

  Text* w = label("Like By lunoxa and 128 others", {300, 400});
  const TextLayout& l = w->layout();
  ASSERT_GE(l.lines.size(), 2u);
  // The 300 unit width is turned into pixels first; the half pixel allows for rounding.
  for (const TextLine& line : l.lines) EXPECT_LE(line.width, 300.0f * w->pixelScale() + 0.5f);
  // The preferred width is that of the unwrapped text, hence more than 300, while the preferred
  // height is that of the wrapped lines.
  EXPECT_GT(w->preferredWidth(), 300.0f);
  EXPECT_NEAR(w->preferredHeight() * w->pixelScale(), l.size.y, 0.5f);
  w->wrap = false;
  EXPECT_EQ(w->layout().lines.size(), 1u);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
  Text* t = label("Tutorial Stage!", {200, 40});
  ASSERT_EQ(t->layout().lines.size(), 2u) << "too wide for one line at full size";
  t->bestFit = true;
  t->bestFitMinSize = 8;
  const TextLayout& fit = t->layout();
  EXPECT_LT(fit.appliedScale, 1.0f);
  EXPECT_EQ(fit.lines.size(), 1u);
  EXPECT_LE(fit.size.x, 200.0f * t->pixelScale() + 0.5f);
  EXPECT_LE(fit.size.y, 40.0f * t->pixelScale() + 0.5f);
  // It never goes below the minimum, even when that does not fit.
  t->text.clear();
  for (int i = 0; i < 20; ++i) t->text += "Far too many words for this label. ";
  // The scale stops at 8 / 40 = 0.2, the minimum over the font size set by label().
  EXPECT_NEAR(t->layout().appliedScale, 8.0f / 40.0f, 1e-5);
}

TEST_F(TextTest, AnEllipsisClipsTextThatDoesNotFitItsRectangle) {
  struct Row {
    const char* what;
    std::string text;
    bool wrap;
    bool clipped;
  };
  std::string longName = "@ ";
  // Hangul and Latin alternate, so the cut is tested across font changes. With the leading "@ "
  // this makes 258 characters in 514 bytes, which shows up any count made in bytes.
  for (int i = 0; i < 256; ++i) longName += i % 2 ? "a" : "트";
  const Row rows[] = {
      {"a short name is left whole", "@ kim", false, false},
      {"a name of 256 characters on one line", longName, false, true},
      {"a name of 256 characters that would wrap", longName, true, true},
      {"spaces before the cut are left out", "@ kim and a very long tail of words", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Text* t = label(row.text, {300, 60});
    t->wrap = row.wrap;
    t->overflow = TextOverflow::Ellipsis;
    const TextLayout& l = t->layout();
    ASSERT_FALSE(l.glyphs.empty());
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_LE(l.size.x, 300.0f * t->pixelScale() + 0.5f);
    // One place lies before each character and one after the last: "@ kim" has 5 characters and 6
    // places.
    EXPECT_EQ(l.carets.size(), utf8::length(row.text) + 1) << "every character keeps a caret place";
    EXPECT_EQ(l.glyphs.back().cp == U'\u2026', row.clipped);
    if (row.clipped) {
      EXPECT_LT(l.glyphs.size(), utf8::length(row.text));
      EXPECT_NE(l.glyphs[l.glyphs.size() - 2].cp, U' ');
      // The same label without the ellipsis proves that the rectangle really was too small. Either
      // side may overflow, since wrapped text can outgrow the height instead of the width.
      t->overflow = TextOverflow::Overflow;
      const glm::vec2 whole = t->layout().size;
      EXPECT_TRUE(whole.x > 300.0f * t->pixelScale() || whole.y > 60.0f * t->pixelScale())
          << "without the ellipsis it draws past the rectangle";
    }
  }
}

TEST_F(TextTest, HangulComesFromTheFallbackFontAndMixesWithLatin) {
  FontLibrary& fonts = ui().fonts();
  const int latin = fonts.faceFor(U'A', false);
  const int hangul = fonts.faceFor(U'리', false);
  EXPECT_NE(latin, hangul);
  EXPECT_NE(fonts.faceFile(hangul).find("Nanum"), std::string::npos) << fonts.faceFile(hangul);
  Text* t = label("Ad 리워드", {800, 100});
  const TextLayout& l = t->layout();
  ASSERT_EQ(l.glyphs.size(), 5u);  // the space has no glyph
  EXPECT_EQ(l.glyphs[0].face, latin);
  // A and d take indexes 0 and 1 and the space takes none, so index 2 is the first Hangul glyph.
  EXPECT_EQ(l.glyphs[2].face, hangul);
  EXPECT_GT(fonts.metrics(hangul, l.glyphs[2].pixelSize, U'리').advance, 0);
}

TEST_F(TextTest, CaretPlacesRunAlongTheLineAndPointsFindThem) {
  Text* t = label("abc", {600, 100});
  t->richText = false;
  // Place n lies before character n, so 3 is the end of "abc".
  const UiRect r0 = t->caretRect(0), r1 = t->caretRect(1), r3 = t->caretRect(3);
  EXPECT_LT(r0.x, r1.x);
  EXPECT_LT(r1.x, r3.x);
  EXPECT_GT(r0.height, 0.0f);
  EXPECT_EQ(t->caretIndexAt({r1.x + 1.0f, r1.centre().y}), 1);
  // Points beyond the text resolve to the nearest end: far right gives 3, far left gives 0.
  EXPECT_EQ(t->caretIndexAt({r3.x + 500.0f, r3.centre().y}), 3);
  EXPECT_EQ(t->caretIndexAt({-1000.0f, 0.0f}), 0);
  // Alignment moves the whole line.
  t->alignment = Alignment::Right;
  EXPECT_NEAR(t->caretRect(3).x, t->rectTransform()->rect().xMax(), 1.0f);
}

}  // namespace
}  // namespace tp::test
