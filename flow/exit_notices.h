#pragma once

#include <array>
#include <string>
#include <string_view>

// The lines a run may leave on standard error once the terminal is given back at its end, in
// this order.
enum class ExitNotice { journal, results, printer, waitingJobs, staleCopies, card };

// Each notice is said after every end but the normal one, or after every end when set so.
class ExitNotices {
 public:
  // The empty text says nothing.
  void set(ExitNotice which, std::string_view line, bool atNormalEndToo);
  // The lines, one a line, that the normal end says, and that every other end says.
  std::string atNormalEnd() const { return joined(true); }
  std::string atOtherEnds() const { return joined(false); }

 private:
  std::string joined(bool normalEnd) const;

  struct Notice {
    std::string line;
    bool atNormalEnd = false;
  };
  std::array<Notice, static_cast<std::size_t>(ExitNotice::card) + 1> notices_;
};
