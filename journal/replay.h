#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/answer_source.h"
#include "console/key.h"
#include "journal/journal_format.h"
#include "results/earlier_write.h"

// A hard copy the earlier run printed: after its `table`th results table (from 1), named `title`
// (code page 437 text).
struct PrintedCopy {
  int table = 0;
  std::string title;
};

// The keys of an earlier run's journal, handed out before any key of the keyboard. The run counts
// as replaying until the screen is first drawn after the last of them. A replay made empty has
// nothing to hand out and is over from the start.
//
// A replay may change one answer: it hands out the answers before it, leaves that answer to the
// keyboard, then hands out the later ones for as long as each is asked by the question that asked
// it before, the key waits between them included. It stops where the card goes another way: at a
// question asked differently, or at a key wait where the earlier run was answering.
class Replay {
 public:
  Replay() = default;
  // The journal taken up: where it is, its file name, and the results file its run wrote to.
  struct Source {
    std::string path;
    std::string name;
    std::string resultsPath;
    std::string started;  // when the run that kept it started
  };
  // `records` as the journal holds them, marks included, less the answers dropped (--back);
  // `whole` the journal's records before that, when answers were dropped.
  Replay(Source source, const std::vector<JournalRecord>& records,
         std::vector<JournalRecord> whole = {});

  // The answers the keys hold, each taken by Enter.
  int answerCount() const;
  // Answer `answer` (from 1 to answerCount()) is typed again; `answers` are the earlier run's,
  // in order, each with its question, `tables` are the rows of its results tables and `printed`
  // its hard copies. The later answers are handed out, as their keys, while the answer source
  // of those answers gives each.
  void changeAnswer(int answer, const std::vector<SourcedAnswer>& answers,
                    std::vector<std::string> tables, std::vector<PrintedCopy> printed = {});

  bool keysLeft() const;
  std::optional<Key> nextKey();
  // An answer line starts for question `id`, asked by `question`.
  void questionAsked(const QuestionId& id, std::string_view question);
  // Whether the program took the key handed out last in the use it had when it was written;
  // true for a key of the keyboard.
  bool fits(KeyUse use);
  // Called when the screen is drawn after the last key; true the first time only.
  bool finish();
  bool over() const { return over_; }
  // Keys left that the program should have taken: a changed answer may end the card early.
  bool keysUntaken() const { return keysLeft() && phase_ != Phase::afterChange; }
  // What the earlier run's journal says of the card's `table`th results table (from 1), shown
  // now with `rows`: written again where the marks went with answers dropped since (--back) or
  // an answer changed since makes other rows; nothing for a replay made empty.
  EarlierWrite earlierWrite(int table, std::string_view rows) const;
  // Whether an answer changed since makes rows other than those it wrote.
  bool resultsChanged(int table, std::string_view rows) const;
  // The rows of each results table of the whole card the journal holds, dropped answers included.
  void earlierTables(std::vector<std::string> tables) { tables_ = std::move(tables); }
  // The whole card the journal holds, for a headless replay: dropped answers included.
  Replay wholeCard() const;
  // Whether answers were dropped (--back), so that the whole card is more than this replay.
  bool dropsAnswers() const { return !whole_.empty(); }
  // The hard copies the earlier run printed, where an answer is changed.
  const std::vector<PrintedCopy>& printedBefore() const { return printed_; }

  // The replay went where the program did not.
  std::string refusedMessage() const;
  // Empty for a replay made empty.
  const Source& source() const { return source_; }

 private:
  Source source_;
  std::vector<TakenKey> keys_;
  std::vector<JournalRecord> whole_;  // marks included; empty when no answer was dropped
  ResultsMarks marks_;
  ResultsMarks marksInWhole_;
  std::size_t handedOut_ = 0;
  std::size_t end_ = 0;  // keys are handed out up to here
  std::optional<KeyUse> expectedUse_;
  bool over_ = true;

  enum class Phase { whole, beforeChange, typingChange, afterChange };
  void stop() { end_ = handedOut_; }
  void answerTaken(bool fromKeyboard);
  // The rows of the earlier run's `table`th results table, when known.
  std::optional<std::string> earlierRows(int table) const;
  Phase phase_ = Phase::whole;
  bool changed_ = false;
  AnswerSource later_;  // the answers after the changed one
  std::vector<std::string> tables_;
  std::vector<PrintedCopy> printed_;
  std::size_t resumeAt_ = 0;  // the first key after the changed answer
  bool inLine_ = false;
};
