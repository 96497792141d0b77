#include "terminal/terminfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "terminal/terminfo_entry.h"
#include "terminal/terminfo_format.h"
#include "terminal/terminfo_places.h"

namespace {

// Far larger than any description (the format's own limit is 32 KiB).
constexpr size_t largestFile = 1 << 16;

TerminfoEntry loaded;  // the description in use

std::string withoutPadding(std::string_view text) {
  std::string bytes;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text.substr(at, 2) == "$<") {
      size_t end = text.find('>', at);
      if (end == std::string_view::npos) break;
      at = end;
    } else {
      bytes += text[at];
    }
  }
  return bytes;
}

// A regular file's bytes, when it is no larger than a description can be.
std::optional<std::string> readDescriptionFile(const std::string& path) {
  // Non-blocking: a FIFO in the way must not hold the start up.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::string bytes;
  size_t got = 0;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
      static_cast<size_t>(status.st_size) <= largestFile) {
    bytes.resize(static_cast<size_t>(status.st_size) + 1);  // one more: a file that grew shows
    for (ssize_t n; got < bytes.size() && (n = read(fd, &bytes[got], bytes.size() - got)) > 0;) {
      got += static_cast<size_t>(n);
    }
  }
  close(fd);
  if (got != static_cast<size_t>(status.st_size)) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool loadTerminalDescription(const char* type) {
  std::string name = type ? type : environment("TERM");
  TerminfoPlaces places{environment("TERMINFO"), environment("HOME"), environment("TERMINFO_DIRS")};
  for (const std::string& path : terminfoFiles(name, places)) {
    std::optional<std::string> bytes = readDescriptionFile(path);
    if (!bytes) continue;
    if (std::optional<TerminfoEntry> entry = parseTerminfo(std::move(*bytes))) {
      loaded = std::move(*entry);
      return true;
    }
  }
  return false;
}

const char* terminfoString(const char* name) {
  std::optional<std::string_view> text = entryString(loaded, name);
  return text ? text->data() : nullptr;  // each text ends with a NUL in the file
}

std::string terminfoBytes(const char* name) {
  const char* text = terminfoString(name);
  return text ? withoutPadding(text) : std::string();
}

bool terminfoFlag(const char* name) { return entryFlag(loaded, name); }

int terminfoNumber(const char* name) { return entryNumber(loaded, name); }

std::vector<std::pair<std::string_view, std::string>> describedKeys() {
  std::vector<std::pair<std::string_view, std::string>> keys;
  for (const auto& [name, text] : loaded.strings) {
    // The mouse is never switched on: its reports never come.
    if (name.starts_with('k') && name != "kmous") keys.emplace_back(name, withoutPadding(text));
  }
  return keys;
}

std::string terminfoFormat(const std::string& text, int first, int second) {
  if (text.empty()) return text;
  return withoutPadding(formatCapability(text, {first, second}));
}
