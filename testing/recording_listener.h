/*
 * Appends what each call brings to a list in order of arrival, ids and questions growing in step,
 * so one index fits both.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/key_listener.h"

// A listener that keeps what the console told it.
class RecordingListener final : public KeyListener {
 public:
  void keyTaken(TakenKey taken) override { keys.push_back(taken); }
  void questionAsked(const QuestionId& id, std::string_view question) override {
    ids.push_back(id);
    questions.emplace_back(question);
  }
  // The text is copied, as the view need not outlive the call.
  void answerTaken(std::string_view line) override { answers.emplace_back(line); }
  void answerRefused(std::string_view why) override { refusals.emplace_back(why); }
  // A drop brings no text, so it is only counted.
  void answerDropped() override { ++answersDropped; }

  std::vector<TakenKey> keys;
  std::vector<QuestionId> ids;
  std::vector<std::string> questions;
  std::vector<std::string> answers;
  std::vector<std::string> refusals;
  int answersDropped = 0;
};
