#pragma once
// What the game-level test fixtures share: an empty data folder of their own
// and a runtime at 540 x 960 with silent audio and seed 7.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"

namespace tp::test {

// An empty folder named after `prefix`, the process and the running test:
// other checkouts may run the same tests at the same time.
inline std::filesystem::path freshTestFolder(std::string_view prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
  std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold slashes
  const auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A runtime with its save folder at `dataDir`, screen 540 x 960, seed 7, silent audio.
inline std::unique_ptr<Runtime> makeQuietRuntime(const std::filesystem::path& dataDir) {
  RuntimeOptions o;
  o.seed = 7;
  o.dataDir = dataDir.string();
  auto rt = std::make_unique<Runtime>(o);
  rt->setScreenSize(540, 960);
  AudioSettings silent;
  silent.silent = true;
  rt->system<Audio>().configure(silent);
  return rt;
}

}  // namespace tp::test
