// libFuzzer target: any text as a save file, read as the game reads it.
//
// The text alone: reading never throws or crashes; a text that gives a record
// writes back to a text that reads clean, as the same record.
//
// The text in a save folder: the input is the save's text, and what follows a
// line "--bak--" in it is the backup's. The folder starts with 0 to 3 damaged
// copies of older progress (the input's length picks how many). A load, then
// the write the game makes after it, must keep every copy it should keep,
// never keep an empty copy or a fourth one, leave no temporary file, and give
// back the same record on the next load, read clean from the save itself.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_data.h"
#include "core/record_text.h"
#include "core/save_file.h"
#include "engine/runtime/log.h"

namespace {

namespace fs = std::filesystem;
using tp::GameData;
using tp::SaveFile;

constexpr std::string_view kBackupLine = "\n--bak--\n";
const std::string kFile = "QBPlayerSave.json";

void check(bool ok) {
  if (!ok) std::abort();
}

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

bool isBlankText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// What a load does to the damaged copies when it meets `text`, as the game's
// rules say: a text read with repairs or damaged beyond repair becomes the
// newest copy, unless the newest copy already holds it; an empty one never does.
void expectCopy(std::vector<std::string>& copies, std::string_view text) {
  if (isBlankText(text)) return;
  if (!copies.empty() && copies.front() == text) return;
  copies.insert(copies.begin(), std::string(text));
  if (copies.size() > static_cast<std::size_t>(SaveFile::kDamagedCopies)) copies.pop_back();
}

void checkText(std::string_view text) {
  const tp::RecordParse<GameData> parsed = tp::parseRecordText<GameData>(text);
  if (!parsed.record) {
    check(!parsed.damage.empty());  // a damaged text always says why
    return;
  }
  const std::string again = tp::recordToText(*parsed.record);
  const tp::RecordParse<GameData> back = tp::parseRecordText<GameData>(again);
  check(back.record && back.fallbacks.empty() && back.repairs.empty() && *back.record == *parsed.record);
}

void checkFolder(std::string_view save, std::optional<std::string_view> backup, int olderCopies) {
  for (const auto& e : fs::directory_iterator(folder())) fs::remove_all(e.path());
  tp::Debug::clearCapture();
  writeFile(kFile, save);
  if (backup) writeFile(kFile + ".bak", *backup);
  std::vector<std::string> copies;
  for (int age = 0; age < olderCopies; ++age) {
    copies.push_back("older progress " + std::to_string(age));
    writeFile(damagedName(age), copies.back());
  }

  std::optional<GameData> taken;
  const SaveFile::Reader reader = [&taken](const std::string&, std::string_view text) {
    tp::RecordParse<GameData> parsed = tp::parseRecordText<GameData>(text);
    const SaveFile::Verdict verdict{parsed.record.has_value(), parsed.clean(), parsed.damage};
    if (verdict.usable) taken = parsed.record;
    return verdict;
  };
  const SaveFile::Load found = SaveFile::load(folder(), kFile, reader, /*backupWhenUnreadable=*/true);

  // The save is taken when it gives a record, else the backup when it does.
  const tp::RecordParse<GameData> fromSave = tp::parseRecordText<GameData>(save);
  std::optional<GameData> expected = fromSave.record;
  expectCopy(copies, fromSave.record && fromSave.clean() ? std::string_view() : save);
  if (fromSave.record) {
    check(found.source == SaveFile::Source::File);
    check(readFile(kFile) == std::string(save));
  } else if (backup) {
    const tp::RecordParse<GameData> fromBackup = tp::parseRecordText<GameData>(*backup);
    expected = fromBackup.record;
    expectCopy(copies, fromBackup.record && fromBackup.clean() ? std::string_view() : *backup);
    check(found.source == (expected ? SaveFile::Source::Backup : SaveFile::Source::None));
    check(!expected || found.restore);
  } else {
    check(found.source == SaveFile::Source::None);
  }
  check(!found.unreadable && !found.keptInPlace);
  check(taken == expected);
  check(damagedCopies() == copies);
  check(!readFile(damagedName(SaveFile::kDamagedCopies)));

  // The game writes the record it goes on with (a fresh one when none was
  // found), and the next load reads it back clean from the save itself.
  const GameData record = expected.value_or(GameData{});
  const SaveFile::Reader cleanCheck = [](const std::string&, std::string_view text) {
    const tp::RecordParse<GameData> parsed = tp::parseRecordText<GameData>(text);
    return SaveFile::Verdict{parsed.record.has_value(), parsed.clean(), parsed.damage};
  };
  check(!SaveFile::write(folder(), kFile, tp::recordToText(record), cleanCheck));
  taken.reset();
  const SaveFile::Load next = SaveFile::load(folder(), kFile, reader, /*backupWhenUnreadable=*/true);
  check(next.source == SaveFile::Source::File && taken == record);
  check(damagedCopies() == copies);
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
