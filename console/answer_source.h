#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/question_id.h"

// Answers given to the program's questions by something other than the keyboard: a card file's,
// the later answers of a card one of whose answers is typed again, or answers computed for each
// question as it is asked. One rule for them all: an answer is given only where the question
// that asked it before is asked; the first that is not, and every answer after it, is not given.
// An answer the program refuses is named where the source stops after it.

// An answer with the question that asked it (as the screen showed it) and where it stands, for
// the notice that says where the source stopped ("line 13").
struct SourcedAnswer {
  std::string question;
  std::string line;
  std::string where;
};

// Computes the answer of the question asked, or nothing where there is none.
using ComputeAnswer =
    std::function<std::optional<std::string>(const QuestionId& id, std::string_view question)>;

class AnswerSource {
 public:
  AnswerSource() = default;
  explicit AnswerSource(std::vector<SourcedAnswer> answers) : answers_(std::move(answers)) {}
  explicit AnswerSource(ComputeAnswer compute) : compute_(std::move(compute)) {}

  // The line to give for the question asked, or nothing: the source is spent, or stops here.
  std::optional<std::string> answerFor(const QuestionId& id, std::string_view question);
  // The line given last was refused, for this reason: the question is asked again.
  void refused(std::string_view why);
  // No more answers are given; the first reason stands.
  void stop(std::string why);

  bool stopped() const { return stopped_; }
  bool computes() const { return static_cast<bool>(compute_); }
  // Every answer of the list was given (a computing source is never spent).
  bool spent() const { return !compute_ && given_ == answers_.size(); }
  std::size_t given() const { return given_; }
  std::size_t size() const { return answers_.size(); }
  // The next answer of the list, or nullptr.
  const SourcedAnswer* next() const {
    return given_ < answers_.size() ? &answers_[given_] : nullptr;
  }
  // Where the source stopped and why; empty while it has not.
  const std::string& stoppedAt() const { return stoppedAt_; }

 private:
  std::optional<std::string> fromList(std::string_view question);
  // The refusal of the line given last, where the source goes no further after it.
  std::string refusalNotice() const;

  std::vector<SourcedAnswer> answers_;
  ComputeAnswer compute_;
  std::size_t given_ = 0;
  bool stopped_ = false;
  std::string stoppedAt_;
  std::string refusedWhy_;  // the line given last was refused: why
  std::string lastQuestion_;
  std::string lastLine_;
  std::string lastWhere_;
};
