/*
 * Keeps the script commands, each a name with its usage text and parser, and provides the helpers
 * that read a command's arguments. Commands stay in the order they were added and are found by a
 * linear search on the exact name. Most helpers throw ScriptArgumentError on bad input, while the
 * point reader returns nothing, so that a caller can try another reading.
 */
#include "engine/script/script_command_set.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tp {

// Adding a known name replaces its usage and parser in place, so names stay unique and the command
// keeps its position in names().
void ScriptCommandSet::add(std::string name, std::string usage, ScriptCommandParser parse) {
  for (Command& c : commands_) {
    if (c.name == name) {
      c.usage = std::move(usage);
      c.parse = std::move(parse);
      return;
    }
  }
  commands_.push_back({std::move(name), std::move(usage), std::move(parse)});
}

// The result points into commands_, so a later add() can change what it refers to.
const ScriptCommandSet::Command* ScriptCommandSet::find(const std::string& name) const {
  for (const Command& c : commands_) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::vector<std::string> ScriptCommandSet::names() const {
  std::vector<std::string> out;
  out.reserve(commands_.size());
  for (const Command& c : commands_) out.push_back(c.name);
  return out;
}

namespace script_args {

namespace {
bool blank(char c) {
  return c == ' ' || c == '\t';
}

std::optional<float> number(std::string_view word) {
  if (word.empty()) return std::nullopt;
  const std::string s(word);
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it, so an old value would reject a good
  // number.
  errno = 0;
  const float v = std::strtof(s.c_str(), &end);
  // The whole word must be used up, so "3s" fails, and isfinite() turns away "inf" and "nan",
  // which strtof accepts.
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}
}  // namespace

std::vector<std::string> words(std::string_view arguments) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < arguments.size()) {
    while (i < arguments.size() && blank(arguments[i])) ++i;
    size_t j = i;
    while (j < arguments.size() && !blank(arguments[j])) ++j;
    if (j > i) out.emplace_back(arguments.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string trimmed(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && blank(text[a])) ++a;
  while (b > a && blank(text[b - 1])) --b;
  return std::string(text.substr(a, b - a));
}

void none(std::string_view arguments) {
  if (!trimmed(arguments).empty()) throw ScriptArgumentError("takes no arguments");
}

float seconds(std::string_view word) {
  const std::optional<float> v = number(trimmed(word));
  if (!v) throw ScriptArgumentError("'" + std::string(word) + "' is not a number of seconds");
  if (*v < 0.0f) throw ScriptArgumentError("seconds cannot be negative");
  return *v;
}

std::string text(std::string_view arguments) {
  if (trimmed(arguments).empty()) throw ScriptArgumentError("needs a text");
  // Only the check trims; the text keeps its outer blanks.
  return std::string(arguments);
}

// Reads either a quoted text with optional seconds after it, or plain text whose last word may be
// the seconds. `"Level 5" 10` gives Level 5 and 10 seconds.
TextAndSeconds textAndSeconds(std::string_view arguments, float defaultSeconds) {
  TextAndSeconds out;
  out.seconds = defaultSeconds;
  if (!arguments.empty() && arguments.front() == '"') {
    size_t i = 1;
    bool closed = false;
    for (; i < arguments.size(); ++i) {
      const char c = arguments[i];
      if (c == '\\' && i + 1 < arguments.size()) {
        // A backslash takes the next character as it stands, so \" is a quote and \n is just the
        // letter n.
        out.text += arguments[++i];
      } else if (c == '"') {
        closed = true;
        ++i;
        break;
      } else {
        out.text += c;
      }
    }
    if (!closed) throw ScriptArgumentError("the quoted text is not closed");
    const std::string rest = trimmed(arguments.substr(i));
    if (!rest.empty()) out.seconds = seconds(rest);
  } else {
    const std::string all(arguments);
    const size_t cut = all.find_last_of(" \t");
    // A last number counts as seconds only if text precedes it: "Score 10" waits 10 seconds for
    // "Score", while "10" alone is the text. A text ending in a number therefore needs quotes.
    // "Score -5" is also split, and seconds() then rejects it.
    if (cut != std::string::npos && number(all.substr(cut + 1)) && !trimmed(all.substr(0, cut)).empty()) {
      out.seconds = seconds(all.substr(cut + 1));
      out.text = all.substr(0, cut);
    } else {
      out.text = all;
    }
  }
  if (trimmed(out.text).empty()) throw ScriptArgumentError("needs a text");
  return out;
}

// Blanks around either number are allowed, so "540, 960" works. "1,2,3" is no point, because "2,3"
// after the first comma is not a number.
std::optional<glm::vec2> point(std::string_view word) {
  const std::string w = trimmed(word);
  const size_t comma = w.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::optional<float> x = number(trimmed(std::string_view(w).substr(0, comma)));
  const std::optional<float> y = number(trimmed(std::string_view(w).substr(comma + 1)));
  if (!x || !y) return std::nullopt;
  return glm::vec2(*x, *y);
}

}  // namespace script_args

}  // namespace tp
