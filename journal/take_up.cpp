#include "journal/take_up.h"

#include <string>
#include <utility>

#include "journal/journal_format.h"

namespace {

std::string versionName(int format, std::string_view program) {
  std::string name = "gallopometer ";
  name += program.empty() ? std::string("of another kind") : std::string(program);
  return name + " (journal format " + std::to_string(format) + ")";
}

// Why the journal taken cannot be replayed; the empty text when it can.
std::string refusal(const Journals::Taken& taken, const JournalContents& contents,
                    std::string_view program) {
  if (taken.path.empty()) {
    return "gallopometer: there is no card to resume: " +
           (taken.error.empty() ? std::string("no journal is in the folder") : taken.error);
  }
  const std::string named = "gallopometer: the journal " + taken.path;
  if (!taken.error.empty()) return named + " cannot be read (" + taken.error + ")";
  bool otherProgram =
      contents.verdict == JournalVerdict::whole && contents.header.program != program;
  if (contents.verdict == JournalVerdict::otherVersion || otherProgram) {
    return named + " was written by " +
           versionName(contents.header.format, contents.header.program) + "; this is " +
           versionName(journalFormat, program);
  }
  if (contents.verdict != JournalVerdict::whole) {
    return named + " is refused: " + contents.fault;
  }
  return {};
}

// A journal of a run that ended before it took a key holds no card; nor does one that holds no
// byte but zeros (none at all included): a power cut after its name was on the disk and before
// its first key's sync put any of it there. No record is all zeros.
bool holdsNoKey(const Journals::Taken& taken, const JournalContents& contents,
                std::string_view refusal) {
  if (!taken.error.empty()) return false;
  if (taken.bytes.find_first_not_of('\0') == std::string::npos) return true;
  return refusal.empty() && keysOnly(contents.records).empty();
}

std::string lines(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& message : messages) text += (text.empty() ? "" : "\n") + message;
  return text;
}

// The journal taken up, less its last `back` answers, and the newer ones passed over.
TakenUp replayOf(Journals& folder, Journals::Taken& taken, const JournalContents& contents,
                 int back, const std::vector<std::string>& reasons) {
  // A run stopped between settling its journal and removing the one it took up left both.
  if (!contents.header.continues.empty()) folder.removeContinued(contents.header.continues);
  std::vector<JournalRecord> kept = withoutLastAnswers(contents.records, back);
  Replay::Source source{std::move(taken.path), std::move(taken.name), contents.header.results,
                        contents.header.started};
  std::vector<std::string> passedOver;
  passedOver.reserve(reasons.size());
  for (const std::string& reason : reasons) passedOver.push_back(reason + "; passed over");
  std::vector<JournalRecord> whole =
      kept.size() < contents.records.size() ? contents.records : std::vector<JournalRecord>();
  return {Replay(std::move(source), kept, std::move(whole)), {}, std::move(passedOver)};
}

}  // namespace

TakenUp takeUpJournal(Journals& folder, std::string_view program, int back) {
  std::vector<std::string> reasons;
  for (;;) {
    Journals::Taken taken = folder.takeNewest();
    JournalContents contents = readJournal(taken.bytes);
    if (taken.path.empty() && !reasons.empty()) return {Replay(), lines(reasons), {}};
    std::string why = refusal(taken, contents, program);
    if (taken.path.empty()) return {Replay(), why, {}};
    if (holdsNoKey(taken, contents, why)) {
      folder.passOver(true);
      continue;
    }
    if (why.empty()) return replayOf(folder, taken, contents, back, reasons);
    reasons.push_back(why);
    folder.passOver(false);
  }
}

TakenUp readCard(Journals::Taken taken, std::string_view program) {
  JournalContents contents = readJournal(taken.bytes);
  if (std::string why = refusal(taken, contents, program); !why.empty()) return {Replay(), why, {}};
  Replay::Source source{std::move(taken.path), std::move(taken.name), contents.header.results,
                        contents.header.started};
  return {Replay(std::move(source), contents.records), {}, {}};
}
