#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/status_line.h"

// What may want the screen's last row while the run goes on, first the one that wins it: the
// journal's keeping stopped, the results file held by another program, a hard copy waiting at
// its printer.
enum class StatusNotice { keeping, heldFile, waitingCopy };

// The line of the results file held by another program, FILE its path.
std::string heldFileLine(std::string_view path);

// The line of hard copies waiting at their printer: the races of the copies waiting (0 where
// not known), the newest's queue and what its printer says (UTF-8).
std::string waitingCopyLine(const std::vector<int>& races, std::string_view queue,
                            std::string_view message);

// The status line each notice would show, and the one that is shown.
class StatusNotices {
 public:
  // The empty text takes the notice away.
  void set(StatusNotice which, StatusLine line);
  // The first notice set, in the order above; the empty line when none is.
  const StatusLine& shown() const;

 private:
  std::array<StatusLine, static_cast<std::size_t>(StatusNotice::waitingCopy) + 1> lines_;
};
