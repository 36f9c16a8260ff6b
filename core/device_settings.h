#pragma once
// DeviceSettings: what this device remembers apart from the player record:
// haptics on or off, the first-time tips already shown, and a 3D render scale
// chosen for this device. They are kept in a small JSON file of their own
// beside the save (DeviceSettings.json), so the save file never changes for
// them. The file is read leniently: a missing, damaged or odd file gives the
// defaults for whatever it lacks, logged, and never stops the game.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

struct DeviceSettings {
  static constexpr std::string_view kFileName = "DeviceSettings.json";

  bool haptics = true;
  // Names of the first-time tips this device has shown, in the order shown.
  std::vector<std::string> tipsShown;
  // A 3D render scale chosen for this device (0.1 to 1), none to take the default.
  std::optional<float> renderScale;

  bool tipShown(std::string_view tip) const;
  // Records a tip as shown; false when it already was.
  bool markTipShown(std::string_view tip);

  std::string toText() const;
  // The settings in `text`; what cannot be used keeps its default and is
  // described in `problems` (when given).
  static DeviceSettings fromText(std::string_view text, std::vector<std::string>* problems = nullptr);

  // The settings kept in `folder`: the defaults when there is no file; a file
  // that cannot be read or used is logged and gives the defaults for what it lacks.
  static DeviceSettings read(const std::string& folder);
  // Writes the settings into `folder`, crash-safely; false (logged) when that fails.
  bool write(const std::string& folder) const;
};

}  // namespace tp
