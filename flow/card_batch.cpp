#include "flow/card_batch.h"

#include <cstdio>

#include "printer/printer.h"
#include "results/results_table.h"
#include "text/utf8.h"

// A report's key wait is the only one: the key comes once it is waited for, so that the keys
// typed ahead, which a report throws away, are none.
bool BatchTerminal::waitForKey(int64_t /*timeoutMs*/) {
  keyDue_ = true;
  return true;
}

std::optional<Key> BatchTerminal::readKey() {
  if (!keyDue_) return std::nullopt;
  keyDue_ = false;
  return charKey(' ');
}

RaceRated tablesToStandardOutput() {
  return [first = true](Console& console, const RaceCard& race) mutable {
    std::string text = (first ? "" : "\n") + hardCopyText(console, race);
    first = false;
    std::fwrite(text.data(), 1, text.size(), stdout);
  };
}

int batchEnds(int status) { return std::fflush(stdout) != 0 && status == 0 ? 1 : status; }

namespace {

// Keeps what the printer would be sent.
class PaperCopy final : public Spooler {
 public:
  PrinterCondition beginJob(std::string_view /*title*/) override { return PrinterCondition::ok; }
  PrinterCondition write(std::string_view bytes) override {
    text += bytes;
    return PrinterCondition::ok;
  }
  PrinterCondition finishJob() override { return PrinterCondition::ok; }
  std::string text;
};

}  // namespace

std::string hardCopyText(Console& console, const RaceCard& card) {
  PaperCopy paper;
  Printer printer(console, paper);
  printHardCopy(printer, card);
  std::string text;
  std::string_view bytes = paper.text;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    text += utf8OfCp437(bytes.substr(at, end - at));
    if (end < bytes.size()) text += '\n';
    at = end + 2;
  }
  return text;
}
