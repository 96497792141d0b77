/*
 * Records the keys taken in a journal on disk and plays back those of an earlier one. After
 * startJournal has written the header, noteKeyTaken appends a record for each key, replayed ones
 * included, and finishReplay marks the point from which records are synced as they come. A failed
 * write turns the keeping off. The size and line offsets follow what was appended, so that
 * dropLastAnswer can cut the file back.
 */
#include "console/key_journal.h"

#include <string_view>
#include <utility>

#include "console/console.h"

namespace {

// A failed write ends the keeping: the journal then holds the card up to that key.
void fail(Console& console, KeyJournal& journal, std::string why) {
  journal.keeping = false;
  journal.failure = std::move(why);
  console.terminal.setExitNotice(ExitNotice::journal, notKeptNotice(journal), true);
}

// Must run before journal.size grows, while it is still the offset where this key's record begins.
// If the first typed key comes at size 40, lineStart is 40, and the key that ends the line sets
// lastAnswerStart to 40.
void noteLine(KeyJournal& journal, KeyUse use) {
  if (use == KeyUse::wait) return;
  if (!journal.inLine) journal.lineStart = journal.size;
  journal.inLine = use == KeyUse::typed;
  if (!journal.inLine) journal.lastAnswerStart = journal.lineStart;
}

// The replay must take each key in the use it had when it was written.
void checkReplay(Console& console, KeyJournal& journal, KeyUse use) {
  if (!journal.expectedUse) return;
  bool fits = *journal.expectedUse == use;
  journal.expectedUse.reset();
  if (fits) return;
  journal.refused = true;
  console.terminal.endProgram(2, refusedReplayMessage(journal));
}

}  // namespace

bool startJournal(KeyJournal& journal, JournalFolder& folder, const JournalHeader& header) {
  std::string text = encodeHeader(header);
  journal.folder = &folder;
  journal.failure = folder.create(text);
  journal.keeping = journal.failure.empty();
  // A size of 0 after a failure makes notKeptNotice say that nothing was kept.
  journal.size = journal.keeping ? text.size() : 0;
  return journal.keeping;
}

void startReplay(KeyJournal& journal, std::string takenPath, std::vector<TakenKey> keys) {
  journal.takenPath = std::move(takenPath);
  journal.replay = std::move(keys);
  journal.handedOut = 0;
  journal.replayDone = false;
}

bool replayKeysLeft(const KeyJournal& journal) { return journal.handedOut < journal.replay.size(); }

// The use stays in expectedUse until noteKeyTaken checks it, so each key must be noted before the
// next is asked for.
std::optional<Key> nextReplayedKey(KeyJournal& journal) {
  if (!replayKeysLeft(journal)) return std::nullopt;
  const TakenKey& taken = journal.replay[journal.handedOut++];
  journal.expectedUse = taken.use;
  return taken.key;
}

void finishReplay(KeyJournal& journal) {
  if (journal.replayDone) return;
  journal.replayDone = true;
  // The journal taken up goes only once this run's holds the same card on the disk.
  if (!journal.keeping || !journal.folder->sync().empty()) return;
  journal.folder->removeTaken();
}

void noteKeyTaken(Console& console, TakenKey taken) {
  if (!console.journal) return;
  KeyJournal& journal = *console.journal;
  // Comes before the test of keeping, so a replay is checked even when this run's journal cannot
  // be written.
  checkReplay(console, journal, taken.use);
  if (!journal.keeping) return;
  std::string record = encodeKey(taken);
  if (std::string why = journal.folder->append(record); !why.empty()) {
    return fail(console, journal, why);
  }
  noteLine(journal, taken.use);
  journal.size += record.size();
  // A replay is put on the disk once, at its end.
  if (taken.use == KeyUse::typed || !journal.replayDone) return;
  // This also puts on the disk the typed keys appended earlier, which returned above without a
  // sync.
  if (std::string why = journal.folder->sync(); !why.empty()) fail(console, journal, why);
}

// The line offsets stay as they are, so dropping the answer before this mark cuts the mark away
// too.
void noteResultsWritten(Console& console) {
  if (!console.journal || !console.journal->keeping) return;
  KeyJournal& journal = *console.journal;
  std::string record = encodeKey({Key{}, KeyUse::resultsWritten});
  std::string why = journal.folder->append(record);
  if (why.empty() && journal.replayDone) why = journal.folder->sync();
  if (!why.empty()) return fail(console, journal, why);
  journal.size += record.size();
}

void dropLastAnswer(Console& console) {
  if (!console.journal || !console.journal->keeping) return;
  KeyJournal& journal = *console.journal;
  uint64_t cut = journal.inLine ? journal.lineStart : journal.lastAnswerStart;
  // The file begins with the header, which a cut at 0 would remove; 0 is taken as no answer to
  // drop.
  if (cut == 0) return;
  std::string why = journal.folder->cutTo(cut);
  if (why.empty()) why = journal.folder->sync();
  if (!why.empty()) return fail(console, journal, why);
  journal.size = cut;
  journal.inLine = false;
}

// After a failed write keeping is already false, so the file stays with what it holds.
void endJournal(KeyJournal& journal) {
  if (journal.folder && journal.keeping) journal.folder->removeOwn();
  journal.keeping = false;
}

std::string keptNotice() {
  return "gallopometer: the card so far is kept; gallopometer --resume takes it up";
}

std::string notKeptNotice(const KeyJournal& journal) {
  std::string_view what =
      journal.size == 0 ? "nothing of this card could" : "the rest of this card could not";
  return "gallopometer: " + std::string(what) + " be kept (" + journal.failure + ")";
}

std::string refusedReplayMessage(const KeyJournal& journal) {
  return "gallopometer: the journal " + journal.takenPath +
         " does not fit this program's questions; nothing was replayed";
}
