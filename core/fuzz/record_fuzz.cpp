// libFuzzer target: any text as a save file. Reading never throws or crashes;
// a text that gives a record writes back to a text that reads as the same
// record, with no member falling back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/game_data.h"
#include "core/record_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tp::RecordParse<tp::GameData> parsed = tp::parseRecordText<tp::GameData>(text);
  if (!parsed.record) {
    if (parsed.damage.empty()) std::abort();  // a damaged text always says why
    return 0;
  }
  const std::string again = tp::recordToText(*parsed.record);
  const tp::RecordParse<tp::GameData> back = tp::parseRecordText<tp::GameData>(again);
  if (!back.record || !back.fallbacks.empty() || !(*back.record == *parsed.record)) std::abort();
  return 0;
}
