// Rich-text markup of labels: which parts are markup, which are shown as typed.

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

namespace tp::test {
namespace {

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

struct Case {
  const char* source;
  std::vector<TextRun> runs;  // with a base size of 40, not bold
};

TextRun R(const char* text, float size, bool bold, std::optional<glm::vec4> color = std::nullopt) {
  return TextRun{text, size, bold, color};
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << '"' << c.source << '"';
}

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, SplitsIntoStyledRuns) {
  const Case& c = GetParam();
  const std::vector<TextRun> runs = parseRichText(c.source, 40.0f, false);
  ASSERT_EQ(runs.size(), c.runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.runs[i].text) << "run " << i;
    EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size) << "run " << i;
    EXPECT_EQ(runs[i].bold, c.runs[i].bold) << "run " << i;
    EXPECT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value()) << "run " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, RichTextCases,
    ::testing::Values(
        // The labels of the game.
        Case{"Get X5\n<size=30>{0}</size>", {R("Get X5\n", 40, false), R("{0}", 30, false)}},
        Case{"Like By <b>lunoxa</b> and <b>{0} others</b>",
             {R("Like By ", 40, false), R("lunoxa", 40, true), R(" and ", 40, false), R("{0} others", 40, true)}},
        Case{"<size=40>Start over again</size>", {R("Start over again", 40, false)}},
        Case{"Post 5", {R("Post 5", 40, false)}}, Case{"", {}},
        // Nesting, in both orders, and decimal sizes.
        Case{"<size=20>a<b>b</b>c</size>", {R("a", 20, false), R("b", 20, true), R("c", 20, false)}},
        Case{"<b>a<size=12.5>b</size></b>", {R("a", 40, true), R("b", 12.5f, true)}},
        Case{"<size=10><size=20>x</size>y</size>", {R("x", 20, false), R("y", 10, false)}},
        Case{"<color=#ff0000>red</color> rest", {R("red", 40, false, kRed), R(" rest", 40, false)}},
        // Empty markup leaves nothing; same-style neighbours merge.
        Case{"<b></b>x", {R("x", 40, false)}}, Case{"a<b>b</b><b>c</b>", {R("a", 40, false), R("bc", 40, true)}},
        // Unknown, broken, unclosed and stray tags are shown as typed.
        Case{"<i>x</i>", {R("<i>x</i>", 40, false)}}, Case{"<b>x", {R("<b>x", 40, false)}},
        Case{"x</b>", {R("x</b>", 40, false)}}, Case{"<size=abc>x</size>", {R("<size=abc>x</size>", 40, false)}},
        Case{"<size=0>x</size>", {R("<size=0>x</size>", 40, false)}},
        Case{"<size=>x</size>", {R("<size=>x</size>", 40, false)}},
        Case{"<color=red>x</color>", {R("<color=red>x</color>", 40, false)}},
        Case{"a < b > c", {R("a < b > c", 40, false)}}, Case{"<<b>x</b>", {R("<", 40, false), R("x", 40, true)}},
        Case{"<b", {R("<b", 40, false)}},
        // Tags closed in the wrong order: only the pair that closes properly counts.
        Case{"<b>a<size=10>b</b>c</size>", {R("<b>a", 40, false), R("b</b>c", 10, false)}},
        Case{"<b><size=30>x</size>", {R("<b>", 40, false), R("x", 30, false)}},
        // Hangul passes through untouched.
        Case{"<b>리워드</b> 광고", {R("리워드", 40, true), R(" 광고", 40, false)}}));

TEST(RichText, BoldBaseStaysBoldAndColorKeepsAlpha) {
  const auto runs = parseRichText("a<color=#00ff0080>b</color>", 30.0f, true);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0].bold);
  EXPECT_TRUE(runs[1].bold);
  ASSERT_TRUE(runs[1].color.has_value());
  EXPECT_NEAR(runs[1].color->g, 1.0f, 1e-6);
  EXPECT_NEAR(runs[1].color->a, 128.0f / 255.0f, 1e-6);
}

}  // namespace
}  // namespace tp::test
