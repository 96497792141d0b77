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
std::string refusal(const JournalFolder::Taken& taken, const JournalContents& contents,
                    std::string_view program) {
  if (taken.path.empty()) {
    return "gallopometer: there is no card to resume: " +
           (taken.error.empty() ? std::string("no journal is kept") : taken.error);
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

}  // namespace

TakenUp takeUpJournal(JournalFolder& folder, std::string_view program, int back) {
  JournalFolder::Taken taken = folder.takeNewest();
  JournalContents contents = readJournal(taken.bytes);
  if (std::string why = refusal(taken, contents, program); !why.empty()) {
    return {Replay(), why};
  }
  return {Replay(std::move(taken.path), keysOnly(withoutLastAnswers(contents.keys, back)),
                 resultsWrittenIn(contents.keys)),
          {}};
}
