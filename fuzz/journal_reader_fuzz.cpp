// Arbitrary bytes as a key journal: the reader never crashes; it either refuses the journal
// whole or gives keys that each fit the use they were taken in, and a journal written again
// from what it gave reads back the same. Dropping answers from it keeps a front part of it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "journal/journal_format.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "journal reader broke: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  JournalContents contents = readJournal(bytes);
  if (contents.verdict != JournalVerdict::whole) {
    require(contents.keys.empty(), "a refused journal gives no keys");
    require(contents.verdict == JournalVerdict::otherVersion || !contents.fault.empty(),
            "a damaged journal says what is wrong");
    return 0;
  }
  std::string again = encodeHeader(contents.header);
  for (TakenKey key : contents.keys) {
    again += encodeKey(key);
    bool mark = key.use == KeyUse::resultsWritten || key.use == KeyUse::resultsBegun ||
                key.use == KeyUse::resultsAt;
    if (mark) continue;  // a mark's two bytes are a number, not a key
    require(key.key != ctrlBreakKey, "Ctrl+Break is never taken");
    require(key.key != Key{}, "only a mark carries no key");
    require((key.use == KeyUse::answered) == (key.key == charKey(keycode::enter)) ||
                key.use == KeyUse::wait,
            "Enter and only Enter takes an answer");
  }
  JournalContents reread = readJournal(again);
  require(reread.verdict == JournalVerdict::whole && reread.keys == contents.keys,
          "a journal written from what was read reads back the same");
  int back = size > 0 ? data[0] % 8 : 0;
  for (TakenKey key : keysOnly(contents.keys)) {
    require(key.use == KeyUse::wait || key.use == KeyUse::typed || key.use == KeyUse::answered,
            "the keys alone hold no mark");
  }
  auto kept = withoutLastAnswers(contents.keys, back);
  require(kept.size() <= contents.keys.size(), "dropping answers never adds keys");
  for (std::size_t i = 0; i < kept.size(); ++i) {
    require(kept[i] == contents.keys[i], "dropping answers keeps a front part");
  }
  return 0;
}
