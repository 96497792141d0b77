/*
 * Puts a queue of ready keys in front of a wrapped terminal. A question that has an answer fills
 * the queue with its bytes and Enter, and reads drain it; outside a line, a read gets a made-up
 * space instead. The program must report questions and answered lines, because that is how a line
 * is told from a key wait. Once nothing is left to give, calls go on to the terminal, unless a
 * batch run ends there.
 */
#include "flow/card_feed.h"

namespace {

// Any key ends a key wait; the journal keeps it as the key that did.
constexpr Key waitKey = charKey(' ');

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

void CardFeed::present(const Screen& screen, CursorView cursor) {
  if (feeding()) return;
  if (!fedTold_) {
    // Set before the call, so a callback that draws again is not called a second time.
    fedTold_ = true;
    if (fed_) fed_();
  }
  terminal_.present(screen, cursor);
}

bool CardFeed::waitForKey(int64_t timeoutMs) {
  if (feeding()) return true;
  return terminal_.waitForKey(timeoutMs);
}

std::optional<Key> CardFeed::readKey() {
  if (!pending_.empty()) {
    Key key = pending_.front();
    pending_.pop_front();
    return key;
  }
  // The queue is empty here, so feeding means the source still has answers. Inside a line no key
  // is made up, since a space would land in the text being typed.
  if (feeding() && !inLine_) return waitKey;
  if (batch_ && !reporting_) {
    endWanting();
    return std::nullopt;
  }
  return terminal_.readKey();
}

void CardFeed::bell() {
  if (!feeding()) terminal_.bell();
}

std::vector<SourcedAnswer> CardFeed::sourced(const std::vector<FileAnswer>& answers) {
  std::vector<SourcedAnswer> listed;
  listed.reserve(answers.size());
  for (const FileAnswer& answer : answers) {
    listed.push_back({answer.question, answer.line, "line " + std::to_string(answer.lineNumber)});
  }
  return listed;
}

void CardFeed::questionAsked(const QuestionId& id, std::string_view question) {
  inLine_ = true;
  // Read before answerFor, which may change the source: only a file already used up gets the
  // message below.
  bool spent = source_.spent() && !source_.stopped();
  std::optional<std::string> line = source_.answerFor(id, question);
  // In a terminal the keyboard takes over after the last answer; a batch run ends there.
  if (!line) {
    if (spent && batch_) source_.stop("the file ended where the program asks " + quoted(question));
    return;
  }
  for (char byte : *line) pending_.push_back(charKey(static_cast<uint8_t>(byte)));
  pending_.push_back(charKey(keycode::enter));
}

void CardFeed::keyTaken(KeyUse use) {
  if (use == KeyUse::answered) inLine_ = false;
}

void CardFeed::reportStarts() {
  pending_.clear();
  reporting_ = true;
  source_.stop("a report ended the run");
}

void CardFeed::endWanting() {
  source_.stop("the file ended where the program waits for a key");
  if (wanting_) wanting_();
}

int CardFeed::endStatus(int status, bool normalEnd) const {
  return batch_ && normalEnd && !allTaken() ? 1 : status;
}

std::string CardFeed::endNotice(int status, bool normalEnd) const {
  if (batch_ && status == 0) return {};
  std::string text = "gallopometer: " + std::to_string(source_.given()) + " of the " +
                     std::to_string(source_.size()) + " answers of " + file_ + " taken";
  if (!source_.stoppedAt().empty()) return text + "; " + source_.stoppedAt();
  if (const SourcedAnswer* next = source_.next(); normalEnd && next != nullptr) {
    return text + "; " + next->where + ": the card ended, the file holds " + quoted(next->question);
  }
  return text;
}
