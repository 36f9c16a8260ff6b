#pragma once
// The commands a script may use, by name. The engine's own commands (waits,
// clicks, drags, keys, checks, dumps: engine_commands.h) know the UI, objects
// and input; the game adds its own (`match`, `clear-stage`) through the same
// add(), from app/.
//
// A command is read once, when the script is loaded: its parser gets the
// arguments (the rest of the line after the command and one space, as it
// stands) and either refuses them by throwing ScriptArgumentError or returns
// the step that runs it. The step is called after every frame, from the frame
// in which the previous command finished, until it reports done or failed:
//
//   commands.add("ads", "ads MODE", [](const std::string& args) -> ScriptStep {
//     const AdMode mode = parseMode(args);  // throws ScriptArgumentError("...")
//     return [mode](ScriptContext& ctx) { setMode(ctx.runtime, mode); return ScriptResult::done(); };
//   });
//
// A step that gives input hands it to ctx.runtime.input() and reports done one
// step after its last input, so the frame that consumed it has run before the
// next command looks.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace tp {

class Runtime;

// What a run offers its script beyond the runtime.
struct ScriptServices {
  // Writes a PNG of the picture drawn last; the reason on failure. Empty in
  // runs that draw nothing.
  std::function<std::optional<std::string>(const std::string& path)> screenshot;
};

// Frame times are floats, so a sum of them falls short of round figures: a
// time within this many seconds of a mark has reached it.
inline constexpr double kScriptTimeSlack = 1e-4;

struct ScriptContext {
  Runtime& runtime;
  const ScriptServices& services;
  float dt = 0.0f;       // unscaled seconds of the frame just run
  double elapsed = 0.0;  // unscaled seconds since this command began; 0 on its first step
  int steps = 0;         // steps this command has had before this one

  bool first() const { return steps == 0; }
};

struct ScriptResult {
  enum class State { Running, Done, Failed };
  State state = State::Done;
  std::string why;

  static ScriptResult running() { return {State::Running, {}}; }
  static ScriptResult done() { return {State::Done, {}}; }
  static ScriptResult fail(std::string why) { return {State::Failed, std::move(why)}; }
};

using ScriptStep = std::function<ScriptResult(ScriptContext&)>;
using ScriptCommandParser = std::function<ScriptStep(const std::string& arguments)>;

// Thrown by a parser to refuse a line's arguments.
class ScriptArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptCommandSet {
 public:
  struct Command {
    std::string name;
    std::string usage;  // "wait-for TEXT [S]", shown when the arguments are refused
    ScriptCommandParser parse;
  };

  // A later add() of the same name replaces the earlier one.
  void add(std::string name, std::string usage, ScriptCommandParser parse);
  const Command* find(const std::string& name) const;
  // Names in the order they were added.
  std::vector<std::string> names() const;

 private:
  std::vector<Command> commands_;
};

// Argument helpers for parsers. Each throws ScriptArgumentError with the reason.
namespace script_args {

// The arguments split at runs of blanks.
std::vector<std::string> words(std::string_view arguments);
// Blanks at both ends removed.
std::string trimmed(std::string_view text);
// Nothing may follow the command.
void none(std::string_view arguments);
// A number of seconds, 0 or more.
float seconds(std::string_view word);
// A non-empty text taken as it stands.
std::string text(std::string_view arguments);
// TEXT [S] and PATH [S]: a last word that is a number is S (default
// `defaultSeconds`); a text in double quotes may hold anything, a trailing
// number included ("\"Level 2\" 5"), with \" and \\ inside.
struct TextAndSeconds {
  std::string text;
  float seconds = 0.0f;
};
TextAndSeconds textAndSeconds(std::string_view arguments, float defaultSeconds);
// "X,Y" as two numbers, or nothing when the word is not of that form.
std::optional<glm::vec2> point(std::string_view word);

}  // namespace script_args

}  // namespace tp
