// Arbitrary bytes as a key journal: the reader never crashes; it either refuses the journal
// whole or gives keys that each fit the use they were taken in, and a journal written again
// from what it gave reads back the same. Dropping answers from it keeps a front part of it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_format.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "journal reader broke: %s\n", what);
  std::abort();
}

// The use of a key's record.
KeyUse useOf(RecordKind kind) {
  if (kind == RecordKind::wait) return KeyUse::wait;
  return kind == RecordKind::typed ? KeyUse::typed : KeyUse::answered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  JournalContents contents = readJournal(bytes);
  if (contents.verdict != JournalVerdict::whole) {
    require(contents.records.empty(), "a refused journal gives no keys");
    require(contents.verdict == JournalVerdict::otherVersion || !contents.fault.empty(),
            "a damaged journal says what is wrong");
    return 0;
  }
  // Written again in today's format, whatever format it was read from.
  JournalHeader today = contents.header;
  today.format = journalFormat;
  std::string again = encodeHeader(today);
  std::vector<TakenKey> keys;
  for (JournalRecord record : contents.records) {
    again += encodeRecord(record);
    if (isMark(record.kind)) continue;  // a mark's two bytes are a number, not a key
    require(record.key != ctrlBreakKey, "Ctrl+Break is never taken");
    require(record.key != Key{}, "only a mark carries no key");
    require((record.kind == RecordKind::answered) == (record.key == charKey(keycode::enter)) ||
                record.kind == RecordKind::wait,
            "Enter and only Enter takes an answer");
    keys.push_back({record.key, useOf(record.kind)});
  }
  JournalContents reread = readJournal(again);
  require(reread.verdict == JournalVerdict::whole && reread.records == contents.records,
          "a journal written from what was read reads back the same");
  int back = size > 0 ? data[0] % 8 : 0;
  require(keysOnly(contents.records) == keys, "the keys alone are the records less the marks");
  auto kept = withoutLastAnswers(contents.records, back);
  require(kept.size() <= contents.records.size(), "dropping answers never adds keys");
  for (std::size_t i = 0; i < kept.size(); ++i) {
    require(kept[i] == contents.records[i], "dropping answers keeps a front part");
  }
  return 0;
}
