// The name field: character limit, value-changed events (also for text set by
// code), a filter that rewrites the text from inside the event, and typing.

#include <regex>

#include <gtest/gtest.h>

#include "engine/runtime/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tp::test {
namespace {

class InputFieldTest : public UiFixture {
 protected:
  InputFieldTest() {
    RectTransform* r = element("NameField", canvasObject, {800, 110});
    r->gameObject()->addComponent<Image>();
    label = element("Text", r->gameObject(), {760, 100})->gameObject()->addComponent<Text>();
    field = r->gameObject()->addComponent<InputField>();
    field->textComponent = label;
    rt.frame(kFrame);
  }

  // The options screen's set-up: a limit of 12, then the name filter, which
  // records every text it is called with.
  void addNameFilter() {
    field->setCharacterLimit(12);
    field->onValueChanged.addListener([this](const std::string& text) {
      seen.push_back(text);
      field->setText(std::regex_replace(text, std::regex("[^a-zA-Z0-9_]"), ""));
    });
  }

  Text* label = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> seen;
};

TEST_F(InputFieldTest, StoredNameIsCutToTheLimitThenFilteredAndTheEventFiresOnceMore) {
  addNameFilter();
  field->setText("Lu-no xa!_1234567");  // 17 characters
  // Cut to 12 before the first event; the filter's change fires it once more,
  // and setting the same text again fires nothing.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "Lu-no xa!_12");
  EXPECT_EQ(seen[1], "Lunoxa_12");
  EXPECT_EQ(field->text(), "Lunoxa_12");
  EXPECT_EQ(label->text, "Lunoxa_12");

  seen.clear();
  field->setText("Lunoxa_12");
  EXPECT_TRUE(seen.empty()) << "an unchanged text fired the event";
  field->setText("clean_name");
  EXPECT_EQ(seen, std::vector<std::string>{"clean_name"}) << "a clean text fires exactly once";
}

TEST_F(InputFieldTest, LimitCountsCharactersNotBytes) {
  field->setCharacterLimit(3);
  field->setText("가나다라마");  // three bytes per character
  EXPECT_EQ(field->text(), "가나다");
  field->setText("ab가");
  EXPECT_EQ(field->text(), "ab가");
  // Lowering the limit cuts the text there is, and says so.
  field->onValueChanged.addListener([this](const std::string& t) { seen.push_back(t); });
  field->setCharacterLimit(1);
  EXPECT_EQ(field->text(), "a");
  EXPECT_EQ(seen, std::vector<std::string>{"a"});
  // No limit.
  field->setCharacterLimit(0);
  field->setText(std::string(40, 'x'));
  EXPECT_EQ(field->text().size(), 40u);
}

TEST_F(InputFieldTest, ListenerThatNeverSettlesIsStoppedWithALogLine) {
  Debug::clearCapture();
  int calls = 0;
  field->onValueChanged.addListener([&](const std::string& t) {
    ++calls;
    field->setText(t == "a" ? "b" : "a");  // flips for ever
  });
  field->setText("a");
  EXPECT_EQ(calls, InputField::kMaxEventDepth);
  EXPECT_TRUE(Debug::hasLineContaining("keep changing the text"));
}

TEST_F(InputFieldTest, TypingGoesThroughLimitAndFilterAndTheCaretFollows) {
  addNameFilter();
  field->setText("ab");
  tap(field->gameObject());
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(field->caretPosition(), 2) << "a press behind the text puts the caret at its end";

  rt.input().addText("c d!");
  rt.frame(kFrame);
  EXPECT_EQ(field->text(), "abcd") << "the filter took out the space and the mark";
  EXPECT_EQ(field->caretPosition(), 4);

  // In the middle: the caret stays behind the typed letter after the filter ran.
  field->setCaretPosition(2);
  rt.input().addText("-X");
  rt.frame(kFrame);
  EXPECT_EQ(field->text(), "abXcd");
  EXPECT_EQ(field->caretPosition(), 3);

  rt.input().pressKey(Key::Backspace);
  rt.frame(kFrame);
  rt.input().releaseKey(Key::Backspace);
  EXPECT_EQ(field->text(), "abcd");
  EXPECT_EQ(field->caretPosition(), 2);

  // Typing past the limit keeps only what fits.
  rt.input().addText("0123456789");
  rt.frame(kFrame);
  EXPECT_EQ(field->text(), "ab01234567cd");
}

TEST_F(InputFieldTest, PasteInsertsClipboardTextWithoutLineBreaks) {
  addNameFilter();
  ui().clipboardReader = [] { return std::string("Ha Na\n미나_7"); };
  tap(field->gameObject());
  rt.input().pressKey(Key::Paste);
  rt.frame(kFrame);
  EXPECT_EQ(field->text(), "HaNa_7") << "letters of other scripts and spaces are filtered out";
}

TEST_F(InputFieldTest, EditingEndsOnReturnOrAPressElsewhere) {
  std::vector<std::string> ended;
  field->onEndEdit.addListener([&](const std::string& t) { ended.push_back(t); });
  field->setText("name");
  tap(field->gameObject());
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(ui().focusedField(), field);
  rt.input().pressKey(Key::Return);
  rt.frame(kFrame);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"name"});

  tap(field->gameObject());
  ASSERT_TRUE(field->isFocused());
  tap(glm::vec2(20.0f, 20.0f));  // empty canvas, far from the field
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ui().focusedField(), nullptr);
  // Typing now changes nothing.
  rt.input().addText("zz");
  rt.frame(kFrame);
  EXPECT_EQ(field->text(), "name");
}

}  // namespace
}  // namespace tp::test
