/*
 * Keeps one line for each kind of notice, indexed by the enum, so a later set replaces an earlier
 * one and joining follows the enum's order.
 */
#include "flow/exit_notices.h"

void ExitNotices::set(ExitNotice which, std::string_view line, bool atNormalEndToo) {
  notices_[static_cast<std::size_t>(which)] = {std::string(line), atNormalEndToo};
}

std::string ExitNotices::joined(bool normalEnd) const {
  std::string lines;
  for (const Notice& notice : notices_) {
    if (notice.line.empty() || (normalEnd && !notice.atNormalEnd)) continue;
    lines += (lines.empty() ? "" : "\n") + notice.line;
  }
  return lines;
}
