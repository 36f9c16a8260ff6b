#pragma once
// ScriptRunner: plays a script of player actions (--script FILE), one command
// a line, in order, on the main thread: the app shell calls afterFrame() after
// every frame, and a command begins after the frame in which the previous one
// finished. Times are unscaled seconds, so a script goes on while the game is
// paused.
//
// A line is a command, a blank, then its arguments: the rest of the line,
// taken as it stands ("type  a" types " a"). A line whose first character
// other than blanks is '#' is a comment, as are blank lines. A script that
// cannot be read, names an unknown command or gives a command arguments it
// refuses is refused whole when it is loaded, before the first frame.
//
// Messages name the script and its line: "FILE:LINE: COMMAND: why".

#include <memory>
#include <string>
#include <vector>

#include "engine/script/script_command_set.h"

namespace tp {

class Runtime;

class ScriptRunner {
 public:
  // Null and `error` set ("FILE:LINE: ...") when the script is refused.
  static std::unique_ptr<ScriptRunner> load(const std::string& path, const ScriptCommandSet& commands,
                                            std::string& error);
  // The same for a script's text; `name` stands for the file in messages.
  static std::unique_ptr<ScriptRunner> fromText(const std::string& text, const std::string& name,
                                                const ScriptCommandSet& commands, std::string& error);

  ScriptServices services;

  // Runs the current command, and those after it that finish at once, until
  // one waits for a frame.
  void afterFrame(Runtime& runtime);
  // Ends the run before the script is over (the run's time is up, the game
  // quit): the current command fails with `why`.
  void stop(const std::string& why);

  bool finished() const { return failed_ || next_ >= lines_.size(); }
  bool failed() const { return failed_; }
  // "FILE:LINE: COMMAND: why" once failed.
  const std::string& failure() const { return failure_; }
  // Whether the command now running is the script's last.
  bool onLastCommand() const { return next_ + 1 >= lines_.size(); }
  size_t commandCount() const { return lines_.size(); }
  const std::string& name() const { return name_; }

 private:
  struct Line {
    int number = 0;
    std::string command;
    ScriptStep step;
  };
  void fail(const Line& line, const std::string& why);

  std::string name_;
  std::vector<Line> lines_;
  size_t next_ = 0;
  bool started_ = false;  // the current command has had its first step
  double startedAt_ = 0.0;
  int steps_ = 0;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace tp
