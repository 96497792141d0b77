/*
 * Writes a run as one header of labels and numbers followed by key tokens, and reads it back by
 * position, so both functions must keep the same field order.
 */
#include "tests/monkey/key_log.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <string>

namespace {
constexpr int keysPerLine = 20;
}  // namespace

void writeKeyLog(std::ostream& out, const KeyLog& log) {
  const RunPlan& plan = log.plan;
  out << "gallo-monkey seed " << plan.seed << " ending " << static_cast<int>(plan.ending)
      << " condition " << static_cast<int>(plan.condition) << " point "
      << static_cast<int>(plan.point) << " write " << plan.failingWrite << '\n';
  int onLine = 0;
  for (Key key : log.keys) {
    out << (isSpecial(key) ? 's' : 'c') << static_cast<int>(isSpecial(key) ? key.scan : key.code);
    // The 20th key ends its line; a log of exactly 20 keys then gets an empty line too, which the
    // reader skips as white space.
    out << (++onLine % keysPerLine == 0 ? '\n' : ' ');
  }
  out << '\n';
}

std::optional<KeyLog> readKeyLog(std::istream& in) {
  KeyLog log;
  std::string word;
  int ending = 0;
  int condition = 0;
  int point = 0;
  in >> word;
  if (word != "gallo-monkey") return std::nullopt;
  in >> word >> log.plan.seed >> word >> ending >> word >> condition >> word >> point >> word >>
      log.plan.failingWrite;
  if (!in) return std::nullopt;
  log.plan.ending = static_cast<Ending>(ending);
  log.plan.condition = static_cast<PrinterCondition>(condition);
  log.plan.point = static_cast<FailurePoint>(point);
  while (in >> word) {
    uint8_t value = 0;
    auto [end, error] = std::from_chars(word.data() + 1, word.data() + word.size(), value);
    bool kindKnown = word[0] == 'c' || word[0] == 's';
    // One bad token rejects the whole log: "c256" overflows the byte, "c" has no digits, and
    // "c65x" stops before the word's end.
    if (!kindKnown || error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    log.keys.push_back(word[0] == 's' ? specialKey(value) : charKey(value));
  }
  return log;
}
