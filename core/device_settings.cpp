/*
 * Converts the device settings to and from JSON text and keeps that text in a file through
 * SaveFile. Reading starts from an object full of defaults and replaces a member only when its
 * value passes the checks, so one bad member does not cost the others. What was refused is
 * gathered as short texts, which read logs under the file's name.
 */
#include "core/device_settings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/save_file.h"
#include "engine/runtime/log.h"

namespace tp {

namespace {

using Json = nlohmann::ordered_json;

constexpr float kMinRenderScale = 0.1f;
constexpr float kMaxRenderScale = 1.0f;
// Far more tips than the game has: a file listing more is not one of ours.
constexpr std::size_t kMaxTips = 64;
// Counted in bytes, so a name with non-ASCII letters reaches the limit with fewer than 64
// characters.
constexpr std::size_t kMaxTipName = 64;

void note(std::vector<std::string>* problems, std::string text) {
  if (problems) problems->push_back(std::move(text));
}

}  // namespace

bool DeviceSettings::tipShown(std::string_view tip) const {
  return std::find(tipsShown.begin(), tipsShown.end(), tip) != tipsShown.end();
}

// Keeps the names unique and in order. fromText adds through it as well, so "a", "b", "a" in a
// file becomes "a", "b".
bool DeviceSettings::markTipShown(std::string_view tip) {
  if (tipShown(tip)) return false;
  tipsShown.emplace_back(tip);
  return true;
}

std::string DeviceSettings::toText() const {
  Json out = Json::object();
  out["haptics"] = haptics;
  out["tipsShown"] = tipsShown;
  // Null stands for no chosen scale; fromText takes it like a missing member and notes no problem.
  out["renderScale"] = renderScale ? Json(*renderScale) : Json(nullptr);
  // With replace, a tip name holding invalid UTF-8 is written with U+FFFD in place of the bad
  // bytes; the default handler would throw.
  return out.dump(4, ' ', false, Json::error_handler_t::replace);
}

DeviceSettings DeviceSettings::fromText(std::string_view text, std::vector<std::string>* problems) {
  DeviceSettings out;
  // With exceptions off, a syntax error gives a discarded value, which the next test catches
  // together with valid JSON that is not an object.
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    note(problems, "not a JSON object; every setting takes its default");
    return out;
  }
  if (const auto it = doc.find("haptics"); it != doc.end()) {
    if (it->is_boolean()) {
      out.haptics = it->get<bool>();
    } else {
      note(problems, "haptics is not true or false; it stays on");
    }
  }
  if (const auto it = doc.find("tipsShown"); it != doc.end()) {
    if (!it->is_array()) {
      note(problems, "tipsShown is not a list; no tip counts as shown");
    } else {
      for (const Json& tip : *it) {
        // is_string must come first, because get_ref throws on a value of another type.
        if (!tip.is_string() || tip.get_ref<const std::string&>().empty() ||
            tip.get_ref<const std::string&>().size() > kMaxTipName) {
          note(problems, "a tip name that is not a short text is left out");
          continue;
        }
        // Counts the names kept so far, so repeats and refused entries before this point use up no
        // room.
        if (out.tipsShown.size() == kMaxTips) {
          note(problems, fmt::format("more than {0} tips; the rest are left out", kMaxTips));
          break;
        }
        out.markTipShown(tip.get<std::string>());
      }
    }
  }
  if (const auto it = doc.find("renderScale"); it != doc.end() && !it->is_null()) {
    // NAN makes a text or a list fail the same test as a number out of range. Narrowing to float
    // first lets 0.1 in the file equal kMinRenderScale and pass.
    const float scale = it->is_number() ? it->get<float>() : NAN;
    if (std::isfinite(scale) && scale >= kMinRenderScale && scale <= kMaxRenderScale) {
      out.renderScale = scale;
    } else {
      note(problems, fmt::format("renderScale is not a number from {0} to {1}; the default is used", kMinRenderScale,
                                 kMaxRenderScale));
    }
  }
  return out;
}

DeviceSettings DeviceSettings::read(const std::string& folder) {
  const std::string file{kFileName};
  if (folder.empty()) return {};
  const SaveFile::ReadResult found = SaveFile::read(folder, file, /*missingIsFailure=*/false);
  // A missing file is the normal state before the first write, so it gives the defaults without a
  // warning.
  if (found.state == SaveFile::ReadState::Missing) return {};
  if (found.state != SaveFile::ReadState::Read) {
    Debug::logWarning(fmt::format("{0}: cannot be read; the device settings take their defaults", file));
    return {};
  }
  std::vector<std::string> problems;
  DeviceSettings out = fromText(found.text, &problems);
  for (const std::string& p : problems) Debug::logWarning(fmt::format("{0}: {1}", file, p));
  return out;
}

bool DeviceSettings::write(const std::string& folder) const {
  const std::string file{kFileName};
  if (folder.empty()) return false;
  // An error comes back only on failure; an empty optional means the file was written.
  if (const std::optional<SaveError> error = SaveFile::write(folder, file, toText())) {
    SaveFile::logFailure(*error);
    return false;
  }
  return true;
}

}  // namespace tp
