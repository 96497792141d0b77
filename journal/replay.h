#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "results/results_file.h"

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
  // `keys` without the marks; `resultsWritten` the races whose results the earlier run wrote.
  Replay(std::string takenPath, std::vector<TakenKey> keys, int resultsWritten);

  const std::string& takenPath() const { return takenPath_; }
  // The answers the keys hold, each taken by Enter.
  int answerCount() const;
  // Answer `answer` (from 1 to answerCount()) is typed again; `questions` asked the earlier
  // run's answers, in order, and `tables` are the rows of its results tables.
  void changeAnswer(int answer, std::vector<std::string> questions,
                    std::vector<std::string> tables);

  bool keysLeft() const;
  std::optional<Key> nextKey();
  // An answer line starts, asked by `question`.
  void questionAsked(std::string_view question);
  // Whether the program took the key handed out last in the use it had when it was written;
  // true for a key of the keyboard.
  bool fits(KeyUse use);
  // Called when the screen is drawn after the last key; true the first time only.
  bool finish();
  bool over() const { return over_; }
  // Keys left that the program should have taken: a changed answer may end the card early.
  bool keysUntaken() const { return keysLeft() && phase_ != Phase::afterChange; }
  // Whether the earlier run wrote the results of the card's `table`th results table (from 1),
  // and with these rows: a changed answer may have changed them.
  EarlierRows resultsWrittenBefore(int table, std::string_view rows) const;

  // The replay went where the program did not.
  std::string refusedMessage() const;

 private:
  enum class Phase { whole, beforeChange, typingChange, afterChange };
  void stop() { end_ = handedOut_; }
  void answerTaken(bool fromKeyboard);

  std::string takenPath_;
  std::vector<TakenKey> keys_;
  int resultsWritten_ = 0;
  std::size_t handedOut_ = 0;
  std::size_t end_ = 0;  // keys are handed out up to here
  std::optional<KeyUse> expectedUse_;
  bool over_ = true;

  Phase phase_ = Phase::whole;
  bool changed_ = false;
  std::vector<std::string> questions_;
  std::vector<std::string> tables_;
  std::size_t resumeAt_ = 0;  // the first key after the changed answer
  std::size_t answersTaken_ = 0;
  bool inLine_ = false;
};
