#include <cstdint>

#include "listing/card_listing.h"
#include "text/utf8.h"

namespace {

// Every byte the console holds has a glyph of its own, so a listing never holds a TAB or a line
// end of an answer's, and reads back byte for byte.
void appendUtf8(std::string& text, std::string_view cp437) { text += utf8OfCp437(cp437); }

void appendQuoted(std::string& text, std::string_view cp437) {
  text += '"';
  for (std::size_t at = 0; at < cp437.size();) {
    std::size_t quote = cp437.find('"', at);
    std::size_t end = quote == std::string_view::npos ? cp437.size() : quote + 1;
    appendUtf8(text, cp437.substr(at, end - at));
    if (quote != std::string_view::npos) text += '"';
    at = end;
  }
  text += '"';
}

}  // namespace

std::string writeListing(std::string_view about, const std::vector<ListedAnswer>& answers,
                         const std::vector<std::string>& notes) {
  std::string text = "# " + std::string(about) + "\n";
  for (const std::string& note : notes) text += "# " + note + "\n";
  text += std::string(listingColumns) + "\n";
  text.reserve(text.size() + answers.size() * 96);
  int number = 0;
  for (const ListedAnswer& answer : answers) {
    for (const std::string& comment : answer.comments) {
      text += "# ";
      appendUtf8(text, comment);
      text += '\n';
    }
    text += std::to_string(++number);
    text += '\t';
    appendUtf8(text, answer.race);
    text += '\t';
    appendUtf8(text, answer.horse);
    text += '\t';
    appendUtf8(text, answer.question);
    text += '\t';
    appendQuoted(text, answer.line);
    text += '\n';
  }
  return text;
}
