#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/answer_source.h"
#include "console/terminal.h"
#include "listing/card_listing.h"

// The answers of a card file given to the program as if typed, before the keyboard's keys: each
// answer's keys and Enter where the program asks that answer's question, a key at each key wait
// between them, and no pause. Nothing is drawn or rung while answers are given; the screen is
// drawn whole once they are spent, just after `fed` is called. Which answer is given where, and
// where the answers stop, is the answer source's rule.
//
// In a `batch` run there is no keyboard: the run ends with status 1 where the program wants a key
// the file does not give, and a normal end counts only when every answer was taken.
class CardFeed final : public Terminal {
 public:
  CardFeed(Terminal& terminal, std::string file, const std::vector<FileAnswer>& answers, bool batch)
      : CardFeed(terminal, std::move(file), AnswerSource(sourced(answers)), batch) {}
  // Answers of another source: computed ones are never spent.
  CardFeed(Terminal& terminal, std::string file, AnswerSource source, bool batch)
      : terminal_(terminal), file_(std::move(file)), source_(std::move(source)), batch_(batch) {}

  // Called when the answers are spent, before the screen is drawn.
  void whenFed(std::function<void()> fed) { fed_ = std::move(fed); }
  // Called when a batch run wants a key the file does not give; it ends the run, and no key
  // comes.
  void whenWanting(std::function<void()> wanting) { wanting_ = std::move(wanting); }

  void present(const Screen& screen, CursorView cursor) override;
  bool waitForKey(int64_t timeoutMs) override;
  std::optional<Key> readKey() override;
  void bell() override;
  std::optional<int> endedRun() const override { return terminal_.endedRun(); }
  void setOwnEndLines(std::string_view lines) override { terminal_.setOwnEndLines(lines); }
  void setStatusLine(const StatusLine& line) override { terminal_.setStatusLine(line); }
  void waitAside(int64_t timeoutMs) override { terminal_.waitAside(timeoutMs); }
  void setCtrlCLeaves(std::string_view text) override { terminal_.setCtrlCLeaves(text); }

  // The program asks `question` (as the screen shows it, `id` says which) and takes keys into
  // a line.
  void questionAsked(const QuestionId& id, std::string_view question);
  // The line just taken was refused.
  void answerRefused(std::string_view why) { source_.refused(why); }
  // The program took a key in this use.
  void keyTaken(KeyUse use);
  // A report ends the run: no more answers are given.
  void reportStarts();

  // Answers are still being given.
  bool feeding() const { return !pending_.empty() || (!source_.stopped() && !source_.spent()); }
  // Every answer of the file was given, and the program took each.
  bool allTaken() const {
    return (source_.computes() ? !source_.stopped() : source_.spent()) && pending_.empty();
  }
  // Where the answers stopped and why; empty while they have not.
  const std::string& stoppedAt() const { return source_.stoppedAt(); }
  // The exit status of the run's end (normal or not) with `status`: a batch run's card finished
  // without every answer taken fails.
  int endStatus(int status, bool normalEnd) const;
  // The line at the end with `status`: how far the file went, the answers taken and where it
  // stopped fitting; a batch run says nothing of a file that ran the card to its end.
  std::string endNotice(int status, bool normalEnd) const;

 private:
  static std::vector<SourcedAnswer> sourced(const std::vector<FileAnswer>& answers);
  // A batch run wants a key the file does not give.
  void endWanting();

  Terminal& terminal_;
  std::string file_;
  AnswerSource source_;
  bool batch_;
  std::function<void()> fed_;
  std::function<void()> wanting_;
  std::deque<Key> pending_;
  bool inLine_ = false;
  bool reporting_ = false;
  bool fedTold_ = false;
};
