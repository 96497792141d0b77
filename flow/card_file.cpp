/*
 * Reads a card whole, from a path or standard input, and parses it; the first step that fails
 * leaves its message in the refusal and no answers.
 */
#include "flow/card_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "files/posix_files.h"

namespace {

// Far more than a day's card: a larger file is no card.
constexpr std::size_t largestCard = std::size_t{16} << 20;

}  // namespace

CardFile readCardFile(const std::string& path) {
  CardFile card;
  bool standardInput = path == "-";
  card.name = standardInput ? "standard input" : path;
  int fd = STDIN_FILENO;
  if (!standardInput) {
    if (FileError error = openFile(path, O_RDONLY, fd)) {
      card.refusal = "gallopometer: " + error.message();
      return card;
    }
  }
  std::string bytes;
  FileError error = readAll(fd, bytes, largestCard, "too large for a card", card.name);
  // Closed before the error is looked at, so a failed read leaves no descriptor open; standard
  // input was not opened here and stays open.
  if (!standardInput) close(fd);
  if (error) {
    card.refusal = "gallopometer: " + error.message();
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
