#pragma once

#include <string_view>

#include "console/key.h"
#include "console/question_id.h"

// What the console tells the rest of the program: each key it takes, each question and answer,
// and an answer that a report drops. Given to the console when it is made. Once the run has
// ended it is told nothing more.
class KeyListener {
 public:
  virtual ~KeyListener() = default;
  // A key the program has taken, in the use it was taken in.
  virtual void keyTaken(TakenKey taken) = 0;
  // An answer line starts for the question `id`, asked by `question` (the prompt as the screen
  // shows it, after the line before it where that carries the horse's name or the question's
  // first half).
  virtual void questionAsked(const QuestionId& id, std::string_view question) = 0;
  // The line an answer was taken from, exactly as typed.
  virtual void answerTaken(std::string_view line) = 0;
  // The line just taken was refused, for this reason ("not a number"): its question is asked
  // again after "Redo from start".
  virtual void answerRefused(std::string_view why) = 0;
  // The run ends with a report after an answer (a printer failure): a later run comes back to
  // that answer's question with its line empty.
  virtual void answerDropped() = 0;
};
