#pragma once
// Save folders as data for the save tests: a folder's entries (files, pipes,
// folders, links) made and read back whole, and the records of a played
// account.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data_mgr.h"
#include "tests/core/core_fixture.h"
#include "tests/record_files.h"

namespace tp {
// Failures print a record as its save text.
inline void PrintTo(const GameData& d, std::ostream* os) {
  const std::string text = recordToText(d);
  *os << (text.size() > 2000 ? text.substr(0, 2000) + "..." : text);
}
}  // namespace tp

namespace tp::test {

inline const std::string kSave = "QBPlayerSave";
inline const std::string kFile = "QBPlayerSave.json";
inline const std::string kBak = "QBPlayerSave.json.bak";
inline const std::string kDamaged = "QBPlayerSave.json.damaged";
inline const std::string kDamaged1 = "QBPlayerSave.json.damaged.1";
inline const std::string kDamaged2 = "QBPlayerSave.json.damaged.2";

// [SECTION] folders as data

// One entry of a folder: a file with its bytes, a pipe, a folder, or a symbolic
// link whose target is `bytes`.
struct Entry {
  enum Kind { File, Pipe, Folder, Link } kind = File;
  std::string name;
  std::string bytes;
  bool operator==(const Entry&) const = default;
  bool operator<(const Entry& o) const { return name < o.name; }
};

inline Entry file(const std::string& name, const std::string& bytes) {
  return {Entry::File, name, bytes};
}
inline Entry pipe(const std::string& name) {
  return {Entry::Pipe, name, {}};
}
inline Entry folderEntry(const std::string& name) {
  return {Entry::Folder, name, {}};
}
inline Entry link(const std::string& name, const std::string& target) {
  return {Entry::Link, name, target};
}

inline void PrintTo(const Entry& e, std::ostream* os) {
  static const char* kinds[] = {"file", "pipe", "folder", "link"};
  const std::string shown = e.bytes.size() > 300 ? e.bytes.substr(0, 300) + "..." : e.bytes;
  *os << kinds[e.kind] << " " << e.name << (e.bytes.empty() ? "" : ": ") << ::testing::PrintToString(shown);
}

// Makes the entries in their order; each file is saved a second after the one
// before it, so the last is the newest.
inline void make(const SaveFolder& folder, const std::vector<Entry>& entries) {
  timespec saved{};
  ::clock_gettime(CLOCK_REALTIME, &saved);
  saved.tv_sec -= static_cast<time_t>(entries.size()) + 60;
  for (const Entry& e : entries) {
    const std::string path = folder.file(e.name);
    switch (e.kind) {
      case Entry::File: {
        folder.write(e.name, e.bytes);
        ++saved.tv_sec;
        const timespec times[2] = {saved, saved};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        break;
      }
      case Entry::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        break;
      case Entry::Folder:
        std::filesystem::create_directory(path);
        break;
      case Entry::Link:
        std::filesystem::create_symlink(e.bytes, path);
        break;
    }
  }
}

// Everything in the folder, sorted; links and pipes are never opened.
inline std::vector<Entry> snapshot(const SaveFolder& folder) {
  std::vector<Entry> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path())) {
    const std::string name = e.path().lexically_relative(folder.path()).string();
    const auto status = e.symlink_status();
    if (std::filesystem::is_symlink(status)) {
      out.push_back(link(name, std::filesystem::read_symlink(e.path()).string()));
    } else if (std::filesystem::is_fifo(status)) {
      out.push_back(pipe(name));
    } else if (std::filesystem::is_directory(status)) {
      out.push_back(folderEntry(name));
    } else {
      out.push_back(file(name, folder.read(name)));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

inline void clear(const SaveFolder& folder) {
  for (const auto& e : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(e.path());
}

inline std::vector<Entry> sorted(std::vector<Entry> entries) {
  std::sort(entries.begin(), entries.end());
  return entries;
}

// [SECTION] records and texts

// The save before the last one.
inline GameData olderRecord() {
  GameData d = playedRecord();
  d.Posts = 2;
  d.TotalScore = 90;
  d.StageData = {0, 0};
  d.LikeScore = {10, 20};
  return d;
}

inline GameData played(const std::function<void(GameData&)>& change) {
  GameData d = playedRecord();
  change(d);
  return d;
}

// `text` with its one `from` replaced by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The played record's text with one member set to a JSON value.
inline std::string playedWith(const std::string& member, const Json& value) {
  Json j = recordToJson(playedRecord());
  j[member] = value;
  return j.dump(4);
}

}  // namespace tp::test
