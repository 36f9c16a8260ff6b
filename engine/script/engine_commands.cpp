#include "engine/script/engine_commands.h"

#include <fmt/format.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/input/pointer_gesture.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/files.h"
#include "engine/runtime/runtime.h"
#include "engine/script/object_path.h"
#include "engine/script/scene_probe.h"
#include "engine/script/script_command_set.h"
#include "engine/script/tree_dump.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"

namespace tp {

namespace {

// [SECTION] shared pieces

using namespace script_args;

// The limit for wait-for, wait-active and wait-inactive when the script gives no seconds.
constexpr float kDefaultWaitSeconds = 30.0f;
// A drag carries the pointer over this many frames between press and release.
constexpr int kDragFrames = 12;

// For messages only; quotes inside the text are not escaped.
std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

std::string pathArgument(std::string_view arguments) {
  std::string path = trimmed(arguments);
  // checkSyntax() answers with the reason a path is malformed, or an empty string. Whether the
  // object exists is a question for the step, not for the parser.
  if (std::string why = ObjectPath::checkSyntax(path); !why.empty()) throw ScriptArgumentError(why);
  return path;
}

// X,Y of the reference canvas, checked to lie on it.
glm::vec2 canvasPoint(std::string_view word) {
  const std::optional<glm::vec2> p = point(word);
  if (!p) throw ScriptArgumentError(fmt::format("'{0}' is not a point X,Y", trimmed(word)));
  const glm::vec2 size = Canvas::kReferenceSize;
  // The edges count as inside, so both 0,0 and the full canvas size are accepted.
  if (p->x < 0.0f || p->y < 0.0f || p->x > size.x || p->y > size.y) {
    throw ScriptArgumentError(fmt::format("{0},{1} lies outside the {2} x {3} canvas", p->x, p->y, size.x, size.y));
  }
  return *p;
}

using PressPoint = SceneProbe::PressPoint;

// The result's problem text must be tested before its point is used: when it is not empty, the
// command fails with it.
PressPoint pressPointOf(Runtime& rt, GameObject& target) {
  return SceneProbe::pressPointOf(rt, target);
}

// A press and release (or a drag), done one step after its release was
// handed over, so the frame that delivered it has run.
struct GestureWork {
  PointerGesture gesture;
  bool started = false;
  bool handed = false;

  ScriptResult step(ScriptContext& ctx) {
    // The step that hands over the release still answers running; done comes one step later. A
    // gesture that finishes on its third step therefore ends the command on the fourth.
    if (handed) return ScriptResult::done();
    handed = gesture.step(ctx.runtime.input(), ctx.dt);
    return ScriptResult::running();
  }
};

// Presses wait a moment while a card opens, closes or settles (Card). A click
// looks as a player does: it waits for the screen to take presses again.
constexpr double kMostPressWait = 5.0;

// Runs `start` once presses are taken (it sets up the gesture or fails), then
// the gesture; with `waitForPresses` false it starts at once, as a quick
// second tap does.
template <class Start>
ScriptStep gestureCommand(Start start, bool waitForPresses = true) {
  auto work = std::make_shared<GestureWork>();
  return [work, start, waitForPresses](ScriptContext& ctx) -> ScriptResult {
    if (!work->started) {
      if (waitForPresses && SceneProbe::pressesHeld(ctx.runtime)) {
        if (ctx.elapsed + kScriptTimeSlack >= kMostPressWait) {
          return ScriptResult::fail("the screen still holds presses (a card opening or settling)");
        }
        return ScriptResult::running();
      }
      std::string problem;
      std::optional<PointerGesture> g = start(ctx, problem);
      if (!g) return ScriptResult::fail(problem);
      *work = GestureWork{*g};
      work->started = true;
    }
    return work->step(ctx);
  };
}

// Polls `ready` every step until it holds or `seconds` have passed.
template <class Ready, class Why>
ScriptStep waitUntil(float seconds, Ready ready, Why why) {
  return [seconds, ready, why](ScriptContext& ctx) {
    // The condition is tested before the clock, so one that comes true on the last step still
    // passes, and a limit of 0 still gets one test. The slack lets an elapsed time that falls just
    // short of the limit through rounding count as reached.
    if (ready(ctx.runtime)) return ScriptResult::done();
    // The message is built only at the timeout, so it describes the scene as it is at that moment.
    if (ctx.elapsed + kScriptTimeSlack >= seconds) return ScriptResult::fail(why(ctx.runtime));
    return ScriptResult::running();
  };
}

// Words the failure messages of the activity commands. An object that is switched off itself is
// reported as such even if a parent is off too; the parent is blamed only when the object's own
// flag is on.
std::string activityOf(const Runtime& rt, const std::string& path) {
  GameObject* go = ObjectPath::find(rt, path);
  if (!go) return ObjectPath::whyNotFound(rt, path);
  if (go->activeInHierarchy()) return path + " is active";
  if (!go->activeSelf()) return path + " is inactive";
  return path + " is inactive because a parent is";
}

// A path that finds no object counts as not active. So expect-inactive and wait-inactive also pass
// when the object does not exist, while expect-active and wait-active do not.
bool isActive(const Runtime& rt, const std::string& path) {
  GameObject* go = ObjectPath::find(rt, path);
  return go && go->activeInHierarchy();
}

// [SECTION] waits and checks

void addWaits(ScriptCommandSet& commands) {
  commands.add("wait", "wait S", [](const std::string& args) -> ScriptStep {
    const float s = seconds(args);
    // Step functions outlive the parser call that makes them, so they capture parsed values by
    // copy, here and in the commands below.
    return [s](ScriptContext& ctx) {
      return ctx.elapsed + kScriptTimeSlack >= s ? ScriptResult::done() : ScriptResult::running();
    };
  });
  commands.add("wait-for", "wait-for TEXT [S]", [](const std::string& args) -> ScriptStep {
    const TextAndSeconds a = textAndSeconds(args, kDefaultWaitSeconds);
    return waitUntil(
        a.seconds, [a](const Runtime& rt) { return SceneProbe::anyLabelShows(rt, a.text); },
        [a](const Runtime& rt) {
          return fmt::format("no visible label showed {0} within {1} s; {2}", quoted(a.text), a.seconds,
                             SceneProbe::describeVisibleLabels(rt));
        });
  });
  // One loop body registers both opposites. The flag picks the name and is also the value that the
  // state is compared with.
  for (const bool active : {true, false}) {
    const std::string name = active ? "wait-active" : "wait-inactive";
    commands.add(name, name + " PATH [S]", [active](const std::string& args) -> ScriptStep {
      TextAndSeconds a = textAndSeconds(args, kDefaultWaitSeconds);
      // The path is checked while parsing, so a malformed one fails at once instead of after the
      // whole wait.
      const std::string path = pathArgument(a.text);
      return waitUntil(
          a.seconds, [active, path](const Runtime& rt) { return isActive(rt, path) == active; },
          [active, path, s = a.seconds](const Runtime& rt) {
            return fmt::format("{0} did not become {1} within {2} s: {3}", path, active ? "active" : "inactive", s,
                               activityOf(rt, path));
          });
    });
  }
}

void addChecks(ScriptCommandSet& commands) {
  for (const bool shows : {true, false}) {
    const std::string name = shows ? "expect" : "expect-not";
    commands.add(name, name + " TEXT", [shows](const std::string& args) -> ScriptStep {
      const std::string t = text(args);
      return [shows, t](ScriptContext& ctx) {
        // Checks look once and never wait. A label that appears some frames later needs a wait-for
        // before the expect.
        if (SceneProbe::anyLabelShows(ctx.runtime, t) == shows) return ScriptResult::done();
        // The message states what was found: "no visible label shows" when expect fails, "a
        // visible label shows" when expect-not does.
        return ScriptResult::fail(fmt::format("{0} visible label shows {1}; {2}", shows ? "no" : "a", quoted(t),
                                              SceneProbe::describeVisibleLabels(ctx.runtime)));
      };
    });
  }
  for (const bool active : {true, false}) {
    const std::string name = active ? "expect-active" : "expect-inactive";
    commands.add(name, name + " PATH", [active](const std::string& args) -> ScriptStep {
      const std::string path = pathArgument(args);
      return [active, path](ScriptContext& ctx) {
        if (isActive(ctx.runtime, path) == active) return ScriptResult::done();
        return ScriptResult::fail(activityOf(ctx.runtime, path));
      };
    });
  }
  for (const bool playing : {true, false}) {
    const std::string name = playing ? "expect-playing" : "expect-silent";
    commands.add(name, name + " PATH", [playing](const std::string& args) -> ScriptStep {
      const std::string path = pathArgument(args);
      return [playing, path](ScriptContext& ctx) {
        GameObject* go = ObjectPath::find(ctx.runtime, path);
        // Unlike expect-inactive, expect-silent does not pass for a missing object: both variants
        // need the object and an audio source on it.
        if (!go) return ScriptResult::fail(ObjectPath::whyNotFound(ctx.runtime, path));
        const AudioSource* source = go->getComponent<AudioSource>();
        if (!source) return ScriptResult::fail(path + " has no audio source");
        if (source->isPlaying() == playing) return ScriptResult::done();
        return ScriptResult::fail(path + (playing ? " plays nothing" : " is playing"));
      };
    });
  }
  commands.add("expect-scene", "expect-scene NAME", [](const std::string& args) -> ScriptStep {
    const std::string name = trimmed(text(args));
    return [name](ScriptContext& ctx) {
      const std::string& now = ctx.runtime.activeSceneName();
      // The whole name must match, including upper and lower case.
      if (now == name) return ScriptResult::done();
      return ScriptResult::fail("the active scene is " + quoted(now));
    };
  });
  commands.add("expect-file", "expect-file NAME KEY VALUE", [](const std::string& args) -> ScriptStep {
    // NAME and KEY are words; VALUE is the rest after one blank.
    const std::string rest = trimmed(args);
    // Each search starts where the one before ended and passes npos on, so the single test of
    // keyEnd covers every missing part. For "save.json coins 12" nameEnd is 9, keyStart 10 and
    // keyEnd 15, which leaves "12" as the value.
    const size_t nameEnd = rest.find_first_of(" \t");
    const size_t keyStart = nameEnd == std::string::npos ? std::string::npos : rest.find_first_not_of(" \t", nameEnd);
    const size_t keyEnd = keyStart == std::string::npos ? std::string::npos : rest.find_first_of(" \t", keyStart);
    if (keyEnd == std::string::npos) throw ScriptArgumentError("needs a file name, a member and a value");
    const std::string name = rest.substr(0, nameEnd);
    const std::string key = rest.substr(keyStart, keyEnd - keyStart);
    const std::string literal = rest.substr(keyEnd + 1);
    nlohmann::ordered_json want;
    try {
      // Parsed here so that a bad value is reported before the file is touched. Further blanks
      // before the value do no harm, as JSON ignores them.
      want = nlohmann::ordered_json::parse(literal);
    } catch (const nlohmann::json::exception&) {
      throw ScriptArgumentError("'" + literal + "' is not a JSON value (a text needs double quotes)");
    }
    return [name, key, want](ScriptContext& ctx) {
      // The file is read when the step runs, so it shows what the game has saved up to then.
      const std::string file = Files::join(ctx.runtime.persistentDataPath(), name);
      nlohmann::ordered_json doc;
      try {
        doc = nlohmann::ordered_json::parse(Files::readText(file));
      } catch (const nlohmann::json::exception& e) {
        return ScriptResult::fail(name + " is not JSON: " + e.what());
      } catch (const std::exception& e) {
        return ScriptResult::fail(std::string("cannot read ") + e.what());
      }
      const nlohmann::ordered_json* found = nullptr;
      // A key with a leading slash is a JSON pointer into nested data, such as /levels/0/stars;
      // any other key names a member of the top-level object. The key holds at least one
      // character, because keyStart points at a non-blank.
      if (key.front() == '/') {
        try {
          // at() throws when the pointer leads nowhere. The exception is dropped on purpose:
          // `found` stays null and the shared message below reports it.
          found = &doc.at(nlohmann::ordered_json::json_pointer(key));
        } catch (const nlohmann::json::exception&) {
        }
      } else if (doc.is_object() && doc.contains(key)) {
        found = &doc[key];
      }
      if (!found) {
        // Lists the top-level members, even when the key was a pointer to something deeper.
        std::string members;
        if (doc.is_object()) {
          for (const auto& [k, v] : doc.items()) members += (members.empty() ? "" : ", ") + k;
        }
        return ScriptResult::fail(name + " has no " + key + (members.empty() ? "" : "; its members are " + members));
      }
      // Compares JSON values, not text: 3 equals 3.0, but the string "3" does not equal the number
      // 3.
      if (*found == want) return ScriptResult::done();
      return ScriptResult::fail(name + ": " + key + " is " + found->dump() + ", not " + want.dump());
    };
  });
}

// [SECTION] pointer

// Where a tap on the button showing `t` lands, or nullopt with the problem.
std::optional<glm::vec2> buttonPoint(Runtime& rt, const std::string& t, std::string& problem) {
  Button* b = SceneProbe::buttonShowing(rt, t);
  if (!b) {
    problem = "no active button shows " + quoted(t) + "; " + SceneProbe::describeVisibleLabels(rt);
    return std::nullopt;
  }
  if (!b->interactable()) {
    problem = ObjectPath::of(*b->gameObject()) + " shows " + quoted(t) + " but is not interactable";
    return std::nullopt;
  }
  const PressPoint p = pressPointOf(rt, *b->gameObject());
  problem = p.problem;
  if (!problem.empty()) return std::nullopt;
  return p.at;
}

// The second tap of a double tap follows the first by this much.
constexpr float kDoubleTapGap = 0.1f;

void addPointer(ScriptCommandSet& commands) {
  commands.add("click", "click TEXT", [](const std::string& args) -> ScriptStep {
    const std::string t = text(args);
    return gestureCommand([t](ScriptContext& ctx, std::string& problem) -> std::optional<PointerGesture> {
      const std::optional<glm::vec2> at = buttonPoint(ctx.runtime, t, problem);
      if (!at) return std::nullopt;
      return PointerGesture::tap(*at);
    });
  });
  // Two quick taps on one spot: the second lands wherever the first left the screen.
  commands.add("double-click", "double-click TEXT", [](const std::string& args) -> ScriptStep {
    const std::string t = text(args);
    struct Taps {
      ScriptStep first;
      ScriptStep second;
      glm::vec2 at{0.0f};
      bool firstDone = false;
      double firstEnded = 0.0;
    };
    auto taps = std::make_shared<Taps>();
    taps->first = gestureCommand([t, taps](ScriptContext& ctx, std::string& problem) -> std::optional<PointerGesture> {
      const std::optional<glm::vec2> at = buttonPoint(ctx.runtime, t, problem);
      if (!at) return std::nullopt;
      taps->at = *at;
      return PointerGesture::tap(*at);
    });
    taps->second = gestureCommand(
        [taps](ScriptContext&, std::string&) -> std::optional<PointerGesture> { return PointerGesture::tap(taps->at); },
        /*waitForPresses=*/false);
    return [taps](ScriptContext& ctx) -> ScriptResult {
      if (!taps->firstDone) {
        const ScriptResult r = taps->first(ctx);
        if (r.state != ScriptResult::State::Done) return r;
        taps->firstDone = true;
        taps->firstEnded = ctx.elapsed;
        return ScriptResult::running();
      }
      if (ctx.elapsed + kScriptTimeSlack < taps->firstEnded + kDoubleTapGap) return ScriptResult::running();
      return taps->second(ctx);
    };
  });
  commands.add("click-object", "click-object PATH", [](const std::string& args) -> ScriptStep {
    const std::string path = pathArgument(args);
    return gestureCommand([path](ScriptContext& ctx, std::string& problem) -> std::optional<PointerGesture> {
      GameObject* go = ObjectPath::find(ctx.runtime, path);
      if (!go) {
        problem = ObjectPath::whyNotFound(ctx.runtime, path);
        return std::nullopt;
      }
      if (const Button* b = go->getComponent<Button>(); b && !b->interactable()) {
        problem = path + " is not interactable";
        return std::nullopt;
      }
      const PressPoint p = pressPointOf(ctx.runtime, *go);
      problem = p.problem;
      if (!problem.empty()) return std::nullopt;
      return PointerGesture::tap(p.at);
    });
  });
  commands.add("click-at", "click-at X,Y", [](const std::string& args) -> ScriptStep {
    const glm::vec2 at = canvasPoint(args);
    return gestureCommand([at](ScriptContext& ctx, std::string&) -> std::optional<PointerGesture> {
      return PointerGesture::tap(SceneProbe::screenPointOfCanvas(ctx.runtime, at));
    });
  });
  commands.add("drag", "drag FROM to TO", [](const std::string& args) -> ScriptStep {
    const size_t to = args.find(" to ");
    if (to == std::string::npos) throw ScriptArgumentError("needs FROM to TO");
    // An end is a canvas point or an object path.
    struct End {
      std::optional<glm::vec2> point;
      std::string path;
    };
    auto parseEnd = [](std::string_view s) {
      End e;
      if (point(s)) {
        e.point = canvasPoint(s);
      } else {
        e.path = pathArgument(s);
      }
      return e;
    };
    const End from = parseEnd(std::string_view(args).substr(0, to));
    const End dest = parseEnd(std::string_view(args).substr(to + 4));
    return gestureCommand([from, dest](ScriptContext& ctx, std::string& problem) -> std::optional<PointerGesture> {
      Runtime& rt = ctx.runtime;
      glm::vec2 a{0.0f}, b{0.0f};
      if (from.point) {
        a = SceneProbe::screenPointOfCanvas(rt, *from.point);
      } else {
        GameObject* go = ObjectPath::find(rt, from.path);
        if (!go) {
          problem = ObjectPath::whyNotFound(rt, from.path);
          return std::nullopt;
        }
        const PressPoint p = pressPointOf(rt, *go);
        problem = p.problem;
        if (!problem.empty()) return std::nullopt;
        a = p.at;
      }
      if (dest.point) {
        b = SceneProbe::screenPointOfCanvas(rt, *dest.point);
      } else {
        GameObject* go = ObjectPath::find(rt, dest.path);
        const std::optional<glm::vec2> p = go ? SceneProbe::screenPointOf(*go) : std::nullopt;
        if (!go) problem = ObjectPath::whyNotFound(rt, dest.path);
        if (go && !p) problem = "no camera shows " + dest.path;
        if (!problem.empty()) return std::nullopt;
        b = *p;
      }
      return PointerGesture::overFrames(a, b, kDragFrames);
    });
  });
}

// [SECTION] keyboard

struct KeyName {
  const char* name;
  Key key;
};
// The names a script may write, matched exactly. Key::Paste is left out because the paste command
// presses it together with its own text.
constexpr KeyName kKeys[] = {{"Escape", Key::Escape}, {"Return", Key::Return}, {"Backspace", Key::Backspace},
                             {"Tab", Key::Tab},       {"End", Key::End},       {"Home", Key::Home},
                             {"Delete", Key::Delete}, {"Left", Key::Left},     {"Right", Key::Right},
                             {"Space", Key::Space}};

InputField* focusedField(Runtime& rt) {
  UiSystem* ui = rt.findSystem<UiSystem>();
  // No UI system is treated like a UI without a focused field, so callers have one null case to
  // handle.
  return ui ? ui->focusedField() : nullptr;
}

constexpr const char* kNoField = "no input field has the keyboard (click one first)";

void addKeyboard(ScriptCommandSet& commands) {
  commands.add("key", "key NAME", [](const std::string& args) -> ScriptStep {
    const std::string name = trimmed(args);
    std::optional<Key> key;
    std::string names;
    // Runs through the whole table even after a match, because the same loop gathers the names for
    // the error message.
    for (const KeyName& k : kKeys) {
      if (name == k.name) key = k.key;
      names += (names.empty() ? "" : ", ") + std::string(k.name);
    }
    if (!key) throw ScriptArgumentError("unknown key '" + name + "'; the keys are " + names);
    return [k = *key](ScriptContext& ctx) {
      // Press, release and finish are three separate steps. With press and release in one step, no
      // frame would run while the key is down.
      if (ctx.steps == 0) {
        ctx.runtime.input().pressKey(k);
        return ScriptResult::running();
      }
      if (ctx.steps == 1) {
        ctx.runtime.input().releaseKey(k);
        return ScriptResult::running();
      }
      return ScriptResult::done();
    };
  });
  commands.add("type", "type TEXT", [](const std::string& args) -> ScriptStep {
    const std::string t = text(args);
    return [t](ScriptContext& ctx) {
      // The text is handed over once, on the first step; the second step only reports that a frame
      // has had the chance to take it.
      if (!ctx.first()) return ScriptResult::done();
      // Without a focused field the text would reach nobody, so this fails instead of passing
      // silently.
      if (!focusedField(ctx.runtime)) return ScriptResult::fail(kNoField);
      ctx.runtime.input().addText(t);
      return ScriptResult::running();
    };
  });
  commands.add("paste", "paste TEXT", [](const std::string& args) -> ScriptStep {
    const std::string t = text(args);
    // The field reads the clipboard when the paste key comes; the script's
    // text stands in for the clipboard for that one frame.
    auto kept = std::make_shared<std::function<std::string()>>();
    // `kept` carries the real clipboard reader from step 0 to step 1. It sits behind a shared
    // pointer because the lambda is not mutable.
    return [t, kept](ScriptContext& ctx) {
      UiSystem& ui = ctx.runtime.system<UiSystem>();
      if (ctx.steps == 0) {
        if (!ui.focusedField()) return ScriptResult::fail(kNoField);
        *kept = ui.clipboardReader;
        // The replacement must be in place before the key is pressed, since the field reads the
        // clipboard when the key arrives.
        ui.clipboardReader = [t] { return t; };
        ctx.runtime.input().pressKey(Key::Paste);
        return ScriptResult::running();
      }
      if (ctx.steps == 1) {
        ctx.runtime.input().releaseKey(Key::Paste);
        // By this step the press has been processed, so the saved reader goes back and later
        // pastes see the real clipboard again.
        ui.clipboardReader = *kept;
        return ScriptResult::running();
      }
      return ScriptResult::done();
    };
  });
}

// [SECTION] pictures and the tree

void addRecords(ScriptCommandSet& commands) {
  // A file that is not a regular one (a pipe, a link, a device) is refused
  // when the script is read, and again when the command runs.
  commands.add("screenshot", "screenshot FILE", [](const std::string& args) -> ScriptStep {
    const std::string file = text(args);
    if (auto why = Files::refusedOutput(file)) throw ScriptArgumentError(*why);
    return [file](ScriptContext& ctx) {
      if (!ctx.services.screenshot) return ScriptResult::fail("this run draws no picture");
      if (auto why = ctx.services.screenshot(file)) return ScriptResult::fail(*why);
      Debug::log("Screenshot " + file + " at " + std::to_string(ctx.runtime.time().unscaledTime) + " s");
      return ScriptResult::done();
    };
  });
  commands.add("dump", "dump FILE", [](const std::string& args) -> ScriptStep {
    const std::string file = text(args);
    if (auto why = Files::refusedOutput(file)) throw ScriptArgumentError(*why);
    return [file](ScriptContext& ctx) {
      if (auto why = TreeDump::write(ctx.runtime, file)) return ScriptResult::fail(*why);
      return ScriptResult::done();
    };
  });
}

}  // namespace

// Only registers parsers; nothing here needs a Runtime or a loaded scene. A new group of commands
// has to be called from here to be available to scripts.
void addEngineCommands(ScriptCommandSet& commands) {
  addWaits(commands);
  addPointer(commands);
  addKeyboard(commands);
  addRecords(commands);
  addChecks(commands);
}

}  // namespace tp
