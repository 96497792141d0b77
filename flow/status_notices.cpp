#include "flow/status_notices.h"

#include <utility>

std::string heldFileLine(std::string_view path) {
  return "Another program holds " + std::string(path) + ": the rows wait for it";
}

void StatusNotices::set(StatusNotice which, StatusLine line) {
  lines_[static_cast<std::size_t>(which)] = std::move(line);
}

const StatusLine& StatusNotices::shown() const {
  for (const StatusLine& line : lines_) {
    if (!line.text.empty()) return line;
  }
  return lines_.back();
}
