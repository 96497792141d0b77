#include "flow/card_feed.h"

namespace {

// Any key ends a key wait; the journal keeps it as the key that did.
constexpr Key waitKey = charKey(' ');

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

void CardFeed::present(const Screen& screen, CursorView cursor) {
  if (feeding()) return;
  if (!fedTold_) {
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

void CardFeed::stop(std::string why) {
  stopped_ = true;
  if (stoppedAt_.empty()) stoppedAt_ = std::move(why);
}

void CardFeed::questionAsked(std::string_view question) {
  inLine_ = true;
  if (stopped_) return;
  // In a terminal the keyboard takes over after the last answer; a batch run ends there.
  if (next_ == answers_.size()) {
    if (batch_) stop("the file ended where the program asks " + quoted(question));
    return;
  }
  const FileAnswer& answer = answers_[next_];
  if (answer.question != question) {
    return stop("line " + std::to_string(answer.lineNumber) + ": the program asks " +
                quoted(question) + ", the file holds " + quoted(answer.question));
  }
  ++next_;
  for (char byte : answer.line) pending_.push_back(charKey(static_cast<uint8_t>(byte)));
  pending_.push_back(charKey(keycode::enter));
}

void CardFeed::keyTaken(KeyUse use) {
  if (use == KeyUse::answered) inLine_ = false;
}

void CardFeed::reportStarts() {
  pending_.clear();
  reporting_ = true;
  stop("a report ended the run");
}

void CardFeed::endWanting() {
  stop("the file ended where the program waits for a key");
  if (wanting_) wanting_();
}

int CardFeed::endStatus(int status, bool normalEnd) const {
  return batch_ && normalEnd && !allTaken() ? 1 : status;
}

std::string CardFeed::endNotice(int status, bool normalEnd) const {
  if (batch_ && status == 0) return {};
  std::string text = "gallopometer: " + std::to_string(next_) + " of the " +
                     std::to_string(answers_.size()) + " answers of " + file_ + " taken";
  if (!stoppedAt_.empty()) return text + "; " + stoppedAt_;
  if (normalEnd && next_ < answers_.size()) {
    return text + "; line " + std::to_string(answers_[next_].lineNumber) +
           ": the card ended, the file holds " + quoted(answers_[next_].question);
  }
  return text;
}
