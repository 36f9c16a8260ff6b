// Scripts of player actions on a small UI world: how lines are read and
// refused, waits in unscaled time, clicks through real pointer input on what
// a player would see, the keyboard into a focused field, and checks of the
// data folder's files.

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/runtime/log.h"
#include "engine/script/engine_commands.h"
#include "engine/script/script_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tp::test {
namespace {

// The bench for the script tests. Text is read against the command set, run() alternates game
// frames with the script's turn, and the buttons made here report their clicks by name, so a test
// can compare what was pressed with what the script asked for.
class Scripted : public UiFixture {
 protected:
  Scripted() {
    Debug::setEchoToStderr(false);
    // The commands are known before any script is read, because unknown ones are refused while
    // loading. A test can add its own to the same set.
    addEngineCommands(commands);
  }

  // Loads `text`, failing the test when it is refused.
  std::unique_ptr<ScriptRunner> load(const std::string& text) {
    std::string error;
    // The name given here is the "t.tps" that opens the expected messages, followed by the line
    // number.
    auto runner = ScriptRunner::fromText(text, "t.tps", commands, error);
    EXPECT_TRUE(runner) << error;
    return runner;
  }

  // The refusal of `text`, or "" when it loads.
  std::string refusal(const std::string& text) {
    std::string error;
    auto runner = ScriptRunner::fromText(text, "t.tps", commands, error);
    return runner ? std::string() : error;
  }

  // Runs frames until the script is over; `between` runs before each frame.
  // Returns "" when every command was done, else the failure.
  std::string run(const std::string& text, std::function<void(int frame)> between = {}, int most = 2000) {
    std::unique_ptr<ScriptRunner> runner = load(text);
    if (!runner) return "refused";
    // The cap on frames keeps a script that never ends from hanging the test; it is reported as
    // "still running".
    for (int i = 0; i < most && !runner->finished(); ++i) {
      if (between) between(i);
      rt.frame(kFrame);
      // The script gets its turn after the frame, so it sees what that frame produced, and input
      // it sends is delivered by the next one.
      runner->afterFrame(rt);
      // Not reset between runs, so a test that calls run() twice sees the sum.
      ++frames;
    }
    if (!runner->finished()) return "still running";
    return runner->failure();
  }

  Button* button(const std::string& name, const std::string& label, glm::vec2 at, GameObject* parent = nullptr) {
    Image* img = panel(name, parent ? parent : canvasObject, {300, 120}, at);
    auto* b = img->gameObject()->addComponent<Button>();
    // The name is captured by value, since the parameter is gone by the time a click arrives.
    b->onClick.addListener([this, name] { clicked.push_back(name); });
    // The label is a child of the button, so finding a button by its text means looking below it.
    element("Label", img->gameObject(), {280, 100})->gameObject()->addComponent<Text>(label);
    return b;
  }

  ScriptCommandSet commands;
  std::vector<std::string> clicked;
  int frames = 0;
};

TEST_F(Scripted, LinesThatCannotRunAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"# a comment\n\n   bogus 1\n", "t.tps:3: unknown command 'bogus'; the commands are wait, wait-for"},
      {"wait 1\r\nwait\r\n", "t.tps:2: wait: '' is not a number of seconds (usage: wait S)"},
      {"wait -1", "t.tps:1: wait: seconds cannot be negative"},
      {"wait-for \"Post 2", "wait-for: the quoted text is not closed"},
      {"click-at 5", "click-at: '5' is not a point X,Y"},
      {"click-at 1081,10", "1081,10 lies outside the 1080 x 1920 canvas"},
      {"click-object Canvas//Play", "'Canvas//Play' has an empty name between slashes"},
      {"expect-active Person#0", "'Person#0': siblings count from #1"},
      {"drag Canvas/Play Canvas/Quit", "drag: needs FROM to TO"},
      {"key Esc", "unknown key 'Esc'; the keys are Escape, Return, Backspace, Tab, End, Home"},
      {"expect", "expect: needs a text"},
      {"expect-file save.json Posts", "needs a file name, a member and a value"},
      {"expect-file save.json UserName lunoxa", "'lunoxa' is not a JSON value (a text needs double quotes)"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(refusal(c.script).find(c.message), std::string::npos)
        << c.script << "\n  gave: " << refusal(c.script) << "\n  want: " << c.message;
  }
  // A script without commands is valid; it loads and has nothing to do.
  EXPECT_EQ(refusal("# only comments\n\n"), "");
}

TEST_F(Scripted, WaitsCountUnscaledTimeSoAPausedGameDoesNotStopTheScript) {
  rt.time().timeScale = 0.0f;
  const double gameTime = rt.time().time;
  // The label never appears, so the second command runs for its full half second and then fails.
  const std::string failure = run("wait 1\nwait-for Never 0.5\n");
  EXPECT_EQ(frames, 1 + 60 + 30) << "one frame, then a second of 60 frames, then half a second";
  EXPECT_EQ(rt.time().time, gameTime) << "game time stood still";
  EXPECT_EQ(failure, "t.tps:2: wait-for: no visible label showed \"Never\" within 0.5 s; no label is visible");
}

TEST_F(Scripted, WaitActiveAndInactiveFollowTheObject) {
  GameObject* card = element("Card", canvasObject, {400, 300})->gameObject();
  card->setActive(false);
  // Shown after 10 frames, destroyed after 30.
  auto between = [&](int frame) {
    // The hook runs before the frame with this number, so ten frames have passed when the card
    // appears.
    if (frame == 10) card->setActive(true);
    if (frame == 30) Destroy(card);
  };
  // The card is destroyed rather than hidden, so a missing object has to count as inactive both
  // for wait-inactive and for expect-inactive.
  EXPECT_EQ(run("wait-active Canvas/Card 2\nwait-inactive Canvas/Card 2\nexpect-inactive Card", between), "");
  EXPECT_NEAR(frames, 31, 1);
  // The card no longer exists by now, so the timeout message explains where the path stopped
  // matching.
  EXPECT_EQ(run("wait-active Canvas/Card 0.2"),
            "t.tps:1: wait-active: Canvas/Card did not become active within 0.2 s: Canvas has no child 'Card'; "
            "its children are none");
}

TEST_F(Scripted, ClickPressesTheTopMostButtonWhoseLabelShowsTheText) {
  // Matches "Go on" as well, once the markup is taken out, so the choice between two buttons
  // depends on which is on top.
  button("Below", "<b>Go</b> on", {0, 300});
  button("Above", "Go on", {0, -300});  // drawn later: on top
  button("Other", "Quit", {0, 0});
  EXPECT_EQ(run("click Go on\nclick-object Canvas/Other\n"), "");
  EXPECT_EQ(clicked, (std::vector<std::string>{"Above", "Other"}));
  // After frame 1 the press, after 2 the release, after 3 (which delivered it) the next command.
  EXPECT_EQ(frames, 5);
}

TEST_F(Scripted, ClickRefusesWhatAPlayerCouldNotPress) {
  Button* off = button("Off", "Later", {0, 300});
  off->setInteractable(false);
  button("Hidden", "Play", {0, -300});
  rt.frame(kFrame);
  EXPECT_EQ(run("click Later"), "t.tps:1: click: Canvas/Off shows \"Later\" but is not interactable");
  // "Later" is listed although its button cannot be pressed, because the list is about what can be
  // seen.
  EXPECT_EQ(run("click Start"),
            "t.tps:1: click: no active button shows \"Start\"; visible labels: \"Later\", \"Play\"");
  // A card over the whole screen takes every press.
  panel("Overlay", canvasObject, {1080, 1920});
  // The label is found, but a press at the button's centre would land on the overlay, so the
  // command fails instead of pressing something else.
  EXPECT_EQ(run("click Play"), "t.tps:1: click: the centre of Canvas/Hidden is covered by Canvas/Overlay");
  EXPECT_EQ(run("click-object Canvas/Hiden"),
            "t.tps:1: click-object: Canvas has no child 'Hiden'; its children are Off, Hidden, Overlay");
  // None of the refused clicks may have reached a button.
  EXPECT_TRUE(clicked.empty());
}

TEST_F(Scripted, LabelsCountOnlyWhenAPlayerCanSeeThem) {
  element("Shown", canvasObject, {400, 100})->gameObject()->addComponent<Text>("Combo <size=60>x 3</size>");
  Text* faded = element("Faded", canvasObject, {400, 100}, {0, 200})->gameObject()->addComponent<Text>("Faded");
  faded->color.a = 0.0f;
  // 3000 units from the centre lies far outside a canvas 1920 high.
  element("Away", canvasObject, {400, 100}, {0, 3000})->gameObject()->addComponent<Text>("Away");
  // The text is matched as the player reads it: the tags inside "Combo x 3" neither break the
  // match nor count as text, so "size" is not found.
  EXPECT_EQ(run("expect Combo x 3\nexpect-not Faded\nexpect-not Away\nexpect-not size"), "");
  EXPECT_EQ(run("expect-not Combo"),
            "t.tps:1: expect-not: a visible label shows \"Combo\"; visible labels: "
            "\"Combo x 3\"");
}

TEST_F(Scripted, KeysTypingAndPastingReachTheFocusedField) {
  RectTransform* r = element("Name", canvasObject, {800, 110});
  r->gameObject()->addComponent<Image>();
  auto* field = r->gameObject()->addComponent<InputField>();
  field->textComponent = element("Text", r->gameObject(), {760, 100})->gameObject()->addComponent<Text>();
  // Typing needs a field that already has the focus; it does not pick one by itself.
  EXPECT_EQ(run("type x"), "t.tps:1: type: no input field has the keyboard (click one first)");
  // The last argument keeps its blanks: " a".
  EXPECT_EQ(run("click-object Name\ntype  a\npaste bc\nkey Home\ntype >\nkey End\nkey Backspace\nexpect > ab"), "");
  EXPECT_EQ(field->text(), "> ab");
  EXPECT_EQ(run("key Return\npaste z"), "t.tps:2: paste: no input field has the keyboard (click one first)");
  EXPECT_EQ(field->text(), "> ab");
}

TEST_F(Scripted, ExpectFileComparesAMemberOfAJsonFileInTheDataFolder) {
  // The process id in the folder's name keeps test runs at the same time out of each other's
  // files.
  const auto dir =
      std::filesystem::temp_directory_path() / ("twinpost-script-expect-file-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  rt.setPersistentDataPath(dir.string());
  std::ofstream(dir / "save.json") << R"({"Posts": 12, "UserName": "lunoxa", "LikeScore": [120, 260]})";
  std::ofstream(dir / "broken.json") << "{\"Posts\": ";
  struct Case {
    const char* line;
    const char* failure;  // "" when it holds
  };
  // Values are compared as JSON, not as text, so 12.0 equals 12. A name with a leading slash is a
  // path into the value, where /LikeScore/1 is the second element, 260. Member names are
  // case-sensitive.
  const Case cases[] = {
      {"expect-file save.json Posts 12", ""},
      {"expect-file save.json Posts 12.0", ""},
      {"expect-file save.json UserName \"lunoxa\"", ""},
      {"expect-file save.json /LikeScore/1 260", ""},
      {"expect-file save.json LikeScore [120, 260]", ""},
      {"expect-file save.json Posts 13", "save.json: Posts is 12, not 13"},
      {"expect-file save.json posts 12", "save.json has no posts; its members are Posts, UserName, LikeScore"},
      {"expect-file save.json /LikeScore/5 1", "save.json has no /LikeScore/5"},
      {"expect-file broken.json Posts 12", "broken.json is not JSON"},
      {"expect-file none.json Posts 12", "cannot read "},
  };
  for (const Case& c : cases) {
    const std::string failure = run(c.line);
    if (*c.failure == '\0') {
      EXPECT_EQ(failure, "") << c.line;
    } else {
      // Only the beginning of the reason is compared, which leaves room for more text after it, as
      // with "cannot read ".
      EXPECT_NE(failure.find(std::string("t.tps:1: expect-file: ") + c.failure), std::string::npos)
          << c.line << "\n  gave: " << failure;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST_F(Scripted, GameCommandsJoinTheEnginesAndRunInTurn) {
  int served = 0;
  // The function added here turns a line's arguments into a step, and the step is then called
  // after each frame until it reports that it is done.
  commands.add("serve", "serve N", [&](const std::string& args) -> ScriptStep {
    const int n = std::stoi(args);
    // n is copied because it is a local of the function that has returned by the time the step
    // runs, while served lives in the test and is shared.
    return [&served, n](ScriptContext& ctx) {
      // ctx.steps counts the calls before this one. For serve 3 it is 0, 1 and then 2, where 2 + 1
      // is no longer below 3, so the third call finishes.
      if (ctx.steps + 1 < n) return ScriptResult::running();
      ++served;
      return ScriptResult::done();
    };
  });
  EXPECT_EQ(run("serve 3\nserve 1\nwait 0\n"), "");
  EXPECT_EQ(served, 2);
  // serve 3 takes all three frames; serve 1 and wait 0 are both done in the turn after the third.
  EXPECT_EQ(frames, 3) << "a command that is done at once lets the next one run after the same frame";
  EXPECT_NE(refusal("serve 1\nmatch").find("t.tps:2: unknown command 'match'"), std::string::npos);
}

}  // namespace
}  // namespace tp::test
