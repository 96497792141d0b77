/*
 * Supplies answer lines to the program's questions, either from a compute function or from a
 * prepared list. A refusal reported after an answer is remembered until the next question, which
 * decides whether it can be retried. Once stopped, the source gives no more answers.
 */
#include "console/answer_source.h"

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::optional<std::string> AnswerSource::answerFor(const QuestionId& id,
                                                   std::string_view question) {
  if (stopped_) return std::nullopt;
  std::optional<std::string> line;
  if (compute_) {
    // A computed answer refused would be computed the same again.
    if (!refusedWhy_.empty()) {
      stop(refusalNotice());
      return std::nullopt;
    }
    line = compute_(id, question);
    if (!line) stop("the program asks " + quoted(question) + ", which has no answer here");
  } else {
    line = fromList(question);
  }
  if (!line) return std::nullopt;
  // Cleared only now, because fromList needs it to tell a failed retry from a mismatched question.
  refusedWhy_.clear();
  lastQuestion_ = question;
  lastLine_ = *line;
  ++given_;
  return line;
}

// A list that holds the refused line's retry goes on with it, as the keyboard would.
std::optional<std::string> AnswerSource::fromList(std::string_view question) {
  const SourcedAnswer* answer = next();
  // The question text must match exactly; after a refusal, a matching entry serves as the retry.
  if (answer != nullptr && answer->question == question) {
    lastWhere_ = answer->where;
    return answer->line;
  }
  if (!refusedWhy_.empty()) {
    stop(refusalNotice());
  } else if (answer != nullptr) {
    stop(answer->where + ": the program asks " + quoted(question) + ", the file holds " +
         quoted(answer->question));
  }
  return std::nullopt;
}

void AnswerSource::refused(std::string_view why) {
  if (given_ > 0 && !stopped_) refusedWhy_ = why;
}

void AnswerSource::stop(std::string why) {
  // The first reason is kept; later stops do not overwrite it.
  if (!stopped_) stoppedAt_ = std::move(why);
  stopped_ = true;
}

std::string AnswerSource::refusalNotice() const {
  // Computed answers leave lastWhere_ empty, so the notice then begins with "the answer".
  std::string where = lastWhere_.empty() ? "the answer" : lastWhere_ + ":";
  return where + " " + quoted(lastLine_) + " was refused (" + refusedWhy_ +
         ") where the program asks " + quoted(lastQuestion_);
}
