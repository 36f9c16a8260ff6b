// libFuzzer target: any text as a save file, read as the game reads it.
//
// The text alone: reading never throws or crashes; a text that gives a record
// writes back to a text that reads clean, as the same record.
//
// The text in a save folder: the input is the save's text, and what follows a
// line "--bak--" in it is the backup's. The folder starts with 0 to 3 damaged
// copies of older progress (the input's length picks how many). A load, the
// record made whole from the copies, and the write the game makes after it
// must keep every member the save holds intact, never keep an empty copy or a
// fourth one, leave no temporary file, and give back the same record on the
// next load, read clean from the save itself.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_mgr.h"
#include "core/game_data.h"
#include "core/record_merge.h"
#include "core/record_text.h"
#include "core/save_file.h"
#include "engine/runtime/log.h"

namespace {

namespace fs = std::filesystem;
using tp::GameData;
using tp::SaveFile;

constexpr std::string_view kBackupLine = "\n--bak--\n";
const std::string kFile = "QBPlayerSave.json";

void failed(int line) {
  std::fprintf(stderr, "record_fuzz: the check on line %d failed\n", line);
  std::abort();
}
// Aborts, naming the check's line, when `ok` is false.
#define check(ok) ((ok) ? (void)0 : failed(__LINE__))

// A folder of its own for the run, removed at exit (kept alive until then).
const std::string& folder() {
  static const std::string* path = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "tp_record_fuzz_XXXXXX").string();
    check(::mkdtemp(pattern.data()) != nullptr);
    tp::Debug::setEchoToStderr(false);
    auto* made = new std::string(pattern);
    std::atexit([] { fs::remove_all(folder()); });
    return made;
  }();
  return *path;
}

void writeFile(const std::string& name, std::string_view bytes) {
  std::ofstream(fs::path(folder()) / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::optional<std::string> readFile(const std::string& name) {
  std::ifstream in(fs::path(folder()) / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string damagedName(int age) {
  return kFile + ".damaged" + (age == 0 ? "" : "." + std::to_string(age));
}

// The damaged copies, newest first; a gap ends them.
std::vector<std::string> damagedCopies() {
  std::vector<std::string> out;
  for (int age = 0; age < SaveFile::kDamagedCopies; ++age) {
    std::optional<std::string> text = readFile(damagedName(age));
    if (!text) break;
    out.push_back(*text);
  }
  return out;
}

void checkText(std::string_view text) {
  const tp::RecordParse<GameData> parsed = tp::parseRecordText<GameData>(text);
  if (!parsed.record) {
    check(!parsed.damage.empty());  // a damaged text always says why
    return;
  }
  check(parsed.members.size() == tp::memberCount<GameData>());
  const std::string again = tp::recordToText(*parsed.record);
  const tp::RecordParse<GameData> back = tp::parseRecordText<GameData>(again);
  check(back.record && back.fallbacks.empty() && back.repairs.empty() && *back.record == *parsed.record);
}

// Every member the save holds intact is the record's, and every entry it holds.
void checkKeepsTheSave(const tp::RecordParse<GameData>& save, const GameData& record) {
  const tp::Json from = tp::recordToJson(*save.record);
  const tp::Json got = tp::recordToJson(record);
  std::size_t k = 0;
  for (auto it = from.begin(); it != from.end(); ++it, ++k) {
    const tp::MemberRead& read = save.members[k];
    if (it->is_array()) {
      for (std::size_t i = 0; i < read.entries.size(); ++i) {
        if (read.entries[i]) check(i < got[it.key()].size() && got[it.key()][i] == (*it)[i]);
      }
    } else if (read.intact) {
      check(got[it.key()] == *it);
    }
  }
}

void checkFolder(std::string_view save, std::optional<std::string_view> backup, int olderCopies) {
  for (const auto& e : fs::directory_iterator(folder())) fs::remove_all(e.path());
  tp::Debug::clearCapture();
  writeFile(kFile, save);
  if (backup) writeFile(kFile + ".bak", *backup);
  for (int age = 0; age < olderCopies; ++age) {
    writeFile(damagedName(age), "{\"Posts\": " + std::to_string(age) + ", \"UserName\": \"older\"}");
  }

  const SaveFile::Reader reader = [](const std::string&, std::string_view text) {
    return tp::DataMgr::verdictOf(tp::parseRecordText<GameData>(text));
  };
  const SaveFile::Load found = SaveFile::load(folder(), kFile, reader);
  check(!found.unreadable && found.blocked.empty());
  std::optional<GameData> record;
  const tp::RecordParse<GameData> fromSave = tp::parseRecordText<GameData>(save);
  check(found.saveText.has_value() == fromSave.record.has_value());
  if (found.saveClean) {
    check(fromSave.clean() && found.copies.empty());
    record = fromSave.record;
  } else {
    if (fromSave.record) check(readFile(kFile) == std::string(save));  // the load writes nothing over a usable save
    std::vector<tp::RecordParse<GameData>> reads;
    reads.reserve(found.copies.size());
    std::vector<tp::RecordCopy<GameData>> copies;
    for (const SaveFile::Copy& copy : found.copies) {
      check(!copy.text.empty() && copy.text != save);
      reads.push_back(tp::parseRecordText<GameData>(copy.text));
      if (reads.back().record) copies.push_back({copy.name, &reads.back()});
    }
    const tp::RecordCopy<GameData> self{kFile, fromSave.record ? &fromSave : nullptr};
    if (self.read || !copies.empty()) {
      record = tp::mergeRecord(self.read ? &self : nullptr, copies).record;
      if (self.read) checkKeepsTheSave(fromSave, *record);
    }
  }
  const std::vector<std::string> copiesNow = damagedCopies();
  check(copiesNow.size() <= static_cast<std::size_t>(SaveFile::kDamagedCopies));
  for (const std::string& copy : copiesNow) check(!copy.empty());
  check(!readFile(damagedName(SaveFile::kDamagedCopies)));

  // The game writes the record it goes on with (a fresh one when none was
  // found), and the next load reads it back clean from the save itself.
  const GameData written = record.value_or(GameData{});
  check(!SaveFile::write(folder(), kFile, tp::recordToText(written), reader));
  const SaveFile::Load next = SaveFile::load(folder(), kFile, reader);
  check(next.saveClean && next.saveText);
  const tp::RecordParse<GameData> again = tp::parseRecordText<GameData>(*next.saveText);
  check(again.record && *again.record == written);
  check(damagedCopies() == copiesNow);
  for (const auto& e : fs::directory_iterator(folder())) {
    check(e.path().filename().string().find(SaveFile::kTempInfix) == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkText(input);
  const std::size_t split = input.find(kBackupLine);
  const std::string_view save = input.substr(0, split);
  std::optional<std::string_view> backup;
  if (split != std::string_view::npos) {
    backup = input.substr(split + kBackupLine.size());
    checkText(save);
    checkText(*backup);
  }
  checkFolder(save, backup, static_cast<int>(size % (SaveFile::kDamagedCopies + 1)));
  return 0;
}
