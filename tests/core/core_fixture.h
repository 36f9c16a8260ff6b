/*
 * Gives each test a temporary save folder, log helpers and a running scene with a DataMgr in it. A
 * SaveFolder supplies the path, optionsFor hands that path to a Runtime as its dataDir, and
 * DataMgrScene joins the two and loads its scene in the constructor, so a test body starts with a
 * usable manager. The log helpers read the shared Debug capture, which QuietLog empties at the
 * start of a test.
 */
#pragma once
// A fresh persistent data folder per test and a runtime that uses it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_mgr.h"
#include "engine/runtime/runtime.h"
#include "tests/record_files.h"

namespace tp::test {

class SaveFolder {
 public:
  SaveFolder() {
    // Shared by all SaveFolder objects of the process, so two folders alive at once get different
    // names; the process id keeps test binaries that run in parallel apart.
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    dir_ = (base / ("tp_core_" + std::to_string(::getpid()) + "_" + std::to_string(counter++))).string();
    // A process id can come round again, so a folder left by a killed run is emptied before use.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~SaveFolder() {
    // The error code overload does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  const std::string& path() const { return dir_; }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }
  bool has(const std::string& name) const { return std::filesystem::exists(file(name)); }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Names in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::string dir_;
};

inline RuntimeOptions optionsFor(const SaveFolder& folder) {
  RuntimeOptions o;
  o.dataDir = folder.path();
  return o;
}

// Mutes the log echo for a test and starts its capture empty.
struct QuietLog {
  QuietLog() {
    Debug::setEchoToStderr(false);
    Debug::clearCapture();
  }
  ~QuietLog() { Debug::setEchoToStderr(true); }
};

inline bool loggedStartingWith(const std::string& prefix) {
  for (const std::string& l : Debug::capturedTexts()) {
    // Searching backwards from position 0 can match only at position 0, which makes this a prefix
    // test.
    if (l.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

inline int loggedContaining(const std::string& part) {
  int n = 0;
  // The comparison adds 0 or 1, so this counts lines, not occurrences: a line holding the part
  // twice counts once.
  for (const std::string& l : Debug::capturedTexts()) n += l.find(part) != std::string::npos;
  return n;
}

inline std::string dumpLog() {
  std::string out;
  for (const std::string& l : Debug::capturedTexts()) out += "\n  " + l;
  return out;
}

// The save file of a fresh record, byte for byte.
inline const std::string kFreshRecordFile =
    "{\n"
    "    \"BGMSound\": true,\n"
    "    \"EffectSound\": true,\n"
    "    \"FollowerScore\": 0,\n"
    "    \"Posts\": 0,\n"
    "    \"TotalScore\": 0,\n"
    "    \"UserName\": \"UserName\",\n"
    "    \"profileImageID\": 0,\n"
    "    \"StageData\": [],\n"
    "    \"LikeScore\": []\n"
    "}";

// A runtime whose one scene holds a DataMgr, saving into a folder of its own.
class DataMgrScene : public ::testing::Test {
 protected:
  DataMgrScene() : rt(optionsFor(folder)) {
    SaveFile::forgetBlockedSaves();  // a new run
    rt.scenes().add("StageScene0", 5, [](Runtime&) { GameObject::create("GameManager")->addComponent<DataMgr>(); });
    rt.loadSceneNow("StageScene0");
    mgr = FindObjectOfType<DataMgr>();
  }
  QuietLog quiet;
  // Declared before rt because the constructor passes its path to the runtime; members are
  // destroyed in reverse, so the runtime ends before its folder is deleted.
  SaveFolder folder;
  Runtime rt;
  DataMgr* mgr = nullptr;
};

}  // namespace tp::test
