#include "flow/outside_terminal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "flow/past_performance_card.h"
#include "flow/run_start.h"
#include "journal/utc_time.h"

// The refusals come before the terminal is touched, so they read as any command's would.
int refuse(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return 2;
}

namespace {

// What was written to standard output is there, or the user is told why not (a full disk, a
// closed pipe): the exit status.
int flushed(const char* what) {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  std::fprintf(stderr, "gallopometer: %s could not be written to standard output: %s\n", what,
               std::strerror(errno));
  return 1;
}

}  // namespace

void sayPassedOver(const std::vector<std::string>& passedOver) {
  for (const std::string& passed : passedOver) std::fprintf(stderr, "%s\n", passed.c_str());
}

std::optional<int> answerAtOnce(const CommandLine& line) {
  if (!line.error.empty()) {
    return refuse("gallopometer: " + line.error + "\nTry 'gallopometer --help'");
  }
  if (!line.help && !line.version) return std::nullopt;
  std::fputs((line.help ? usageText() : versionText()).c_str(), stdout);
  return flushed(line.help ? "the help" : "the version");
}

std::optional<int> writePastPerformanceCard(const CommandLine& line, CardFile& card) {
  PastPerformanceCard made = makePastPerformanceCard(line.pp, line.races);
  if (!made.refusal.empty()) return refuse(made.refusal);
  if (!made.leftOut.empty()) std::fprintf(stderr, "%s\n", made.leftOut.c_str());
  if (!line.batch) {
    std::fwrite(made.listing.data(), 1, made.listing.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  // Read back as --card reads it, so that the round trip through a file holds by its making.
  ReadListing listing = readListing(made.listing);
  card.name = line.pp;
  card.answers = std::move(listing.answers);
  card.refusal = listing.refusal.empty() ? "" : "gallopometer: " + line.pp + ", " + listing.refusal;
  return std::nullopt;
}

// The tidying of the folders is left to the run that takes a card up.
int listAnswers(JournalFolder& disk, const std::string& folderPath) {
  CardListing card = listCard(disk, folderPath);
  sayPassedOver(card.passedOver);
  if (!card.refusal.empty()) return refuse(card.refusal);
  if (!card.said.empty()) std::fprintf(stderr, "%s\n", card.said.c_str());
  std::fwrite(card.listing.data(), 1, card.listing.size(), stdout);
  return flushed("the card's answers");
}

int answerOutside(const CardsText& text) {
  sayPassedOver(text.said);
  if (!text.refusal.empty()) return refuse(text.refusal);
  std::fwrite(text.output.data(), 1, text.output.size(), stdout);
  return flushed("the listing");
}

std::string startedNow() {
  UtcTime utc = utcTime(std::time(nullptr));
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.year, utc.month, utc.day,
                utc.hour, utc.minute, utc.second);
  return stamp;
}
