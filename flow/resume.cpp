/*
 * Turns the newest kept journal into a replay: the folder hands over its bytes, they are parsed
 * and checked, and `journal` is changed only after the checks have passed, so a refusal returns
 * its message with `journal` untouched.
 */
#include "flow/resume.h"

#include <utility>

#include "console/journal_format.h"

namespace {

std::string versionName(int format, std::string_view program) {
  std::string name = "gallopometer ";
  name += program.empty() ? std::string("of another kind") : std::string(program);
  return name + " (journal format " + std::to_string(format) + ")";
}

}  // namespace

std::string takeUpJournal(KeyJournal& journal, JournalFolder& folder, std::string_view program,
                          int back) {
  JournalFolder::Taken taken = folder.takeNewest();
  if (taken.path.empty()) {
    return "gallopometer: there is no card to resume: " +
           (taken.error.empty() ? std::string("no journal is kept") : taken.error);
  }
  const std::string named = "gallopometer: the journal " + taken.path;
  if (!taken.error.empty()) return named + " cannot be read (" + taken.error + ")";
  JournalContents contents = readJournal(taken.bytes);
  bool otherProgram =
      contents.verdict == JournalVerdict::whole && contents.header.program != program;
  // Tested before the general refusal below: otherVersion is not whole either and would get the
  // fault text instead of the two version names.
  if (contents.verdict == JournalVerdict::otherVersion || otherProgram) {
    return named + " was written by " +
           versionName(contents.header.format, contents.header.program) + "; this is " +
           versionName(journalFormat, program);
  }
  if (contents.verdict != JournalVerdict::whole) {
    return named + " is refused: " + contents.fault;
  }
  // Counted over all the keys, before the last `back` answers are dropped for the replay.
  journal.resultsWrittenBefore = resultsWrittenIn(contents.keys);
  startReplay(journal, std::move(taken.path), keysOnly(withoutLastAnswers(contents.keys, back)));
  return {};
}
