#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "journal/journal_folder.h"

// The parts of a run with no one to wait for: a clock that never moves, and a folder that keeps
// no journal.

class StoppedClock final : public Clock {
 public:
  int64_t nowMs() override { return 0; }
  void sleepMs(int64_t /*ms*/) override {}
};

// No journal is kept of a headless run: the one replayed stays as it is.
class NoJournalFolder final : public JournalFolder {
 public:
  std::string makeReady() override { return "a replay only"; }
  std::string create(std::string_view /*header*/, bool /*provisional*/) override {
    return "a replay only";
  }
  std::string settle() override { return "a replay only"; }
  std::string append(std::string_view /*bytes*/) override { return "a replay only"; }
  std::string sync() override { return "a replay only"; }
  std::string cutTo(uint64_t /*size*/) override { return "a replay only"; }
  void removeOwn() override {}
  Taken takeNewest() override { return {}; }
  void removeTaken() override {}
  void removeContinued(std::string_view /*name*/) override {}
  void passOver(bool /*remove*/) override {}
};
