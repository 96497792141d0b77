/*
 * Picks, from the copies an earlier run printed, those the changed card no longer bears out, and
 * joins a sentence for each into one text with no trailing line break.
 */
#include "flow/stale_copies.h"

#include <algorithm>
#include <cstddef>

#include "text/utf8.h"

namespace {

bool stale(const Replay& replay, const PrintedCopy& copy, const std::vector<std::string>& tablesNow,
           const std::vector<int>& printedNow, bool cardEnded) {
  if (std::ranges::find(printedNow, copy.table) != printedNow.end()) return false;
  auto shown = static_cast<std::size_t>(copy.table);
  // Tables count from 1: with two tables now, a copy of table 3 is past the end. Until the card
  // has ended that table may still come.
  if (shown > tablesNow.size()) return cardEnded;
  return replay.resultsChanged(copy.table, tablesNow[shown - 1]);
}

}  // namespace

std::string staleCopiesNotice(const Replay& replay, const std::vector<std::string>& tablesNow,
                              const std::vector<int>& printedNow, bool cardEnded) {
  std::string lines;
  for (const PrintedCopy& copy : replay.printedBefore()) {
    if (!stale(replay, copy, tablesNow, printedNow, cardEnded)) continue;
    if (!lines.empty()) lines += '\n';
    lines += "gallopometer: the hard copy \"" + utf8OfCp437(copy.title) +
             "\" printed before no longer matches the race's results, from the answers changed";
  }
  return lines;
}
