#pragma once

#include <string_view>

#include "console/key.h"

// What the console tells the rest of the program: each key it takes, an answer that a report
// drops, and the end of the program. Given to the console when it is made.
class KeyListener {
 public:
  virtual ~KeyListener() = default;
  // A key the program has taken, in the use it was taken in.
  virtual void keyTaken(TakenKey taken) = 0;
  // The run ends with a report after an answer (a printer failure): a later run comes back to
  // that answer's question with its line empty.
  virtual void answerDropped() = 0;
  // The program ends: status 0 after the last race, 1 after a report (`report` its text). Gives
  // the terminal back and never returns.
  [[noreturn]] virtual void programEnds(int status, std::string_view report) = 0;
};
