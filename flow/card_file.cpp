#include "flow/card_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Far more than a day's card: a larger file is no card.
constexpr std::size_t largestCard = std::size_t{16} << 20;

// The whole file, or why not.
std::string readAll(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::strerror(errno);
    if (got == 0) return {};
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > largestCard) return "too large for a card";
  }
}

}  // namespace

CardFile readCardFile(const std::string& path) {
  CardFile card;
  bool standardInput = path == "-";
  card.name = standardInput ? "standard input" : path;
  int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    card.refusal = "gallopometer: " + path + ": " + std::strerror(errno);
    return card;
  }
  std::string bytes;
  std::string why = readAll(fd, bytes);
  if (!standardInput) close(fd);
  if (!why.empty()) {
    card.refusal = "gallopometer: " + card.name + ": " + why;
    return card;
  }
  ReadListing listing = readListing(bytes);
  if (!listing.refusal.empty()) {
    card.refusal = "gallopometer: " + card.name + ", " + listing.refusal;
    return card;
  }
  card.answers = std::move(listing.answers);
  return card;
}
