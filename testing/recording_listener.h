#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_listener.h"
#include "console/terminal.h"

// A listener that keeps what the console told it, and ends the program as the terminal does.
class RecordingListener final : public KeyListener {
 public:
  explicit RecordingListener(Terminal& terminal) : terminal_(terminal) {}

  void keyTaken(TakenKey taken) override { keys.push_back(taken); }
  void answerDropped() override { ++answersDropped; }
  [[noreturn]] void programEnds(int status, std::string_view report) override {
    end = End{status, std::string(report)};
    terminal_.endProgram(status, report);
    std::abort();  // a terminal's endProgram never returns
  }

  struct End {
    int status = 0;
    std::string report;
  };
  std::vector<TakenKey> keys;
  int answersDropped = 0;
  std::optional<End> end;

 private:
  Terminal& terminal_;
};
