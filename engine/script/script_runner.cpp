/*
 * Turns a script's text into a list of prepared steps, then plays them one at a time. load() reads
 * the file and passes its text to fromText(), which parses each command line before anything runs,
 * so one bad line refuses the whole script. afterFrame() then drives the step at next_, timing it
 * from its own first call, and moves on when it reports done. A failed step or stop() ends in
 * fail(), which leaves next_ in place and makes finished() true.
 */
#include "engine/script/script_runner.h"

#include <exception>

#include "engine/runtime/files.h"
#include "engine/runtime/runtime.h"

namespace tp {

namespace {

std::string knownCommands(const ScriptCommandSet& commands) {
  std::string out;
  for (const std::string& n : commands.names()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

std::unique_ptr<ScriptRunner> ScriptRunner::load(const std::string& path, const ScriptCommandSet& commands,
                                                 std::string& error) {
  std::string text;
  try {
    // Thrown inside the try so that a folder and a failed read come back through the same error
    // text.
    if (Files::isDirectory(path)) throw std::runtime_error(path + " is a folder");
    text = Files::readText(path);
  } catch (const std::exception& e) {
    error = std::string("cannot read the script: ") + e.what();
    return nullptr;
  }
  return fromText(text, path, commands, error);
}

std::unique_ptr<ScriptRunner> ScriptRunner::fromText(const std::string& text, const std::string& name,
                                                     const ScriptCommandSet& commands, std::string& error) {
  auto runner = std::unique_ptr<ScriptRunner>(new ScriptRunner());
  runner->name_ = name;
  int number = 0;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    // Files with CRLF line ends would otherwise pass a stray '\r' to the parser at the end of the
    // arguments.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
    if (first == line.size() || line[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    const size_t space = line.find_first_of(" \t", first);
    const std::string command = line.substr(first, space == std::string::npos ? std::string::npos : space - first);
    // Exactly one blank is dropped: in "  wait 2" first is 2 and space is 6, so the arguments are
    // "2".
    const std::string arguments = space == std::string::npos ? std::string() : line.substr(space + 1);
    const std::string where = name + ":" + std::to_string(number) + ": ";
    const ScriptCommandSet::Command* known = commands.find(command);
    if (!known) {
      error = where + "unknown command '" + command + "'; the commands are " + knownCommands(commands);
      return nullptr;
    }
    try {
      ScriptStep step = known->parse(arguments);
      runner->lines_.push_back({number, command, std::move(step)});
    } catch (const ScriptArgumentError& e) {
      error = where + command + ": " + e.what() + " (usage: " + known->usage + ")";
      return nullptr;
    }
    if (end == text.size()) break;
  }
  return runner;
}

void ScriptRunner::fail(const Line& line, const std::string& why) {
  failed_ = true;
  failure_ = name_ + ":" + std::to_string(line.number) + ": " + line.command + ": " + why;
}

void ScriptRunner::stop(const std::string& why) {
  // Keeps an earlier failure from being overwritten, and makes sure next_ is a valid index below.
  if (finished()) return;
  fail(lines_[next_], why);
}

void ScriptRunner::afterFrame(Runtime& runtime) {
  while (!finished()) {
    Line& line = lines_[next_];
    const double now = runtime.time().unscaledTime;
    // Stamped on the first step, so a command that begins at 3.0 s sees elapsed 0, then 0.5 at 3.5
    // s.
    if (!started_) {
      started_ = true;
      startedAt_ = now;
      steps_ = 0;
    }
    ScriptContext ctx{runtime, services};
    ctx.dt = runtime.time().unscaledDeltaTime;
    ctx.elapsed = now - startedAt_;
    ctx.steps = steps_++;
    ScriptResult result;
    try {
      result = line.step(ctx);
    } catch (const std::exception& e) {
      // An exception fails the script at this line instead of escaping into the frame loop.
      result = ScriptResult::fail(e.what());
    }
    if (result.state == ScriptResult::State::Running) return;
    if (result.state == ScriptResult::State::Failed) {
      fail(line, result.why);
      return;
    }
    // Clears the timing for the next command, which the loop starts within this same frame.
    started_ = false;
    ++next_;
  }
}

}  // namespace tp
