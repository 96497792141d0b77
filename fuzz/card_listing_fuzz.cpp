// Arbitrary bytes as a card listing: the reader never crashes; it refuses the file naming a
// line, or gives answers that each fit a line of the console, and a listing written from them
// reads back the same.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.h"
#include "listing/card_listing.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "listing reader broke: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadListing read = readListing(bytes);
  if (!read.refusal.empty()) {
    require(read.refusal.starts_with("line "), "a refusal names its line");
    require(read.answers.empty(), "a refused listing gives no answers");
    return 0;
  }
  std::vector<ListedAnswer> listed;
  for (const FileAnswer& answer : read.answers) {
    require(answer.line.size() <= maxLineLength, "an answer fits a line");
    for (char byte : answer.line) {
      require(typedIntoLine(static_cast<uint8_t>(byte)), "an answer can be typed");
    }
    listed.push_back({"", "", answer.question, answer.line, {}});
  }
  ReadListing again = readListing(writeListing("again", listed));
  require(again.refusal.empty(), "a listing written reads back");
  require(again.answers.size() == read.answers.size(), "as many answers");
  for (std::size_t i = 0; i < read.answers.size(); ++i) {
    require(again.answers[i].line == read.answers[i].line, "the same answers");
    require(again.answers[i].question == read.answers[i].question, "the same questions");
  }
  return 0;
}
