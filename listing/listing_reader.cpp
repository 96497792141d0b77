/*
 * Turns the bytes of a listing into answers in code page 437, or into one refusal that names the
 * line at fault. readListing cuts the text into lines, answerLine cuts a line into its fields, and
 * cp437Of and answerOf convert the two fields that are kept. The reason for a refusal grows on the
 * way back up: the converters word it, answerLine may add the field, and readListing puts the line
 * number before it. The first fault ends the reading, and the answers already read are dropped.
 */
#include <cstdint>
#include <optional>

#include "console/line_editor.h"
#include "listing/card_listing.h"
#include "text/cp437.h"

namespace {

// The next character of UTF-8 `text` from `at`, moving `at` past it; none where the bytes are not
// UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> nextCharacter(std::string_view text, std::size_t& at) {
  auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  int more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
  // A continuation byte standing first (0x80 to 0xbf) has more == 0 and is refused here. The
  // bounds test must come before the loop, which reads up to at + more.
  if (more == 0 || lead > 0xf4 || at + static_cast<std::size_t>(more) >= text.size()) {
    return std::nullopt;
  }
  // The mask keeps the lead's payload bits: 0x1f, 0x0f or 0x07 for one, two or three bytes more.
  // For C3 A9 that is 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t code = lead & (0x3f >> more);
  for (int i = 1; i <= more; ++i) {
    uint8_t next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xc0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3f);
  }
  // Indexed by `more`, the least code that needs that many bytes. C1 BF decodes to 0x7F, below
  // 0x80, so it is overlong.
  constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (code < smallest[more] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
    return std::nullopt;
  }
  at += static_cast<std::size_t>(more) + 1;
  return code;
}

// The field's text in code page 437, or why it cannot be.
struct Cp437Text {
  std::string text;
  std::string fault;
};

Cp437Text cp437Of(std::string_view utf8) {
  Cp437Text result;
  result.text.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    std::optional<char32_t> character = nextCharacter(utf8, at);
    if (!character) return {{}, "bytes that are not UTF-8 text"};
    std::optional<uint8_t> code = unicodeToCp437(*character);
    // Control characters are refused here by their own code. The glyphs of bytes below 0x20 arrive
    // as other Unicode characters and do convert.
    if (!code || *character < ' ') return {{}, "a character the console cannot show"};
    result.text += static_cast<char>(*code);
  }
  return result;
}

// The answer field as typed: between double quotes with each quote in it doubled, or as it
// stands.
Cp437Text answerOf(std::string_view field) {
  if (!field.starts_with('"')) return cp437Of(field);
  // The size test keeps a lone quote from serving as both the opening and the closing one.
  if (field.size() < 2 || !field.ends_with('"'))
    return {{}, "an answer whose quotes are not closed"};
  std::string unquoted;
  std::string_view inner = field.substr(1, field.size() - 2);
  for (std::size_t at = 0; at < inner.size(); ++at) {
    // Of each pair the first quote is skipped and the second kept, so """A""" gives "A". Working
    // on bytes is sound before decoding, since no byte of a longer UTF-8 character equals a quote.
    if (inner[at] == '"') {
      if (at + 1 >= inner.size() || inner[at + 1] != '"') {
        return {{}, "a double quote in an answer that is not doubled"};
      }
      ++at;
    }
    unquoted += inner[at];
  }
  return cp437Of(unquoted);
}

std::string lineFault(int number, std::string_view why) {
  return "line " + std::to_string(number) + ": " + std::string(why);
}

// One answer's line, or why it is none.
struct AnswerLine {
  FileAnswer answer;
  std::string fault;
};

// The number, race and horse fields are split off but neither decoded nor compared, so an edit to
// them changes no answer.
AnswerLine answerLine(std::string_view line, int number) {
  std::string_view fields[5];
  std::size_t count = 0;
  for (std::size_t at = 0;; ++count) {
    std::size_t tab = line.find('\t', at);
    if (count == 4) {
      if (tab != std::string_view::npos) return {{}, "more than the five fields of an answer"};
      fields[count++] = line.substr(at);
      break;
    }
    if (tab == std::string_view::npos) return {{}, "no answer field (five fields parted by TABs)"};
    fields[count] = line.substr(at, tab - at);
    at = tab + 1;
  }
  Cp437Text question = cp437Of(fields[3]);
  if (!question.fault.empty()) return {{}, question.fault + " in the question"};
  Cp437Text answer = answerOf(fields[4]);
  if (!answer.fault.empty()) return {{}, answer.fault};
  // Counted after conversion, when each character is one byte; the UTF-8 field may be longer.
  if (answer.text.size() > maxLineLength) {
    return {
        {},
        "an answer longer than the " + std::to_string(maxLineLength) + " characters a line takes"};
  }
  // Stricter than the conversion: the left arrow U+2190 has a code, yet cannot be typed. The
  // question is not held to this.
  for (char byte : answer.text) {
    if (!typedIntoLine(static_cast<uint8_t>(byte))) {
      return {{}, "a character in the answer that cannot be typed into a line"};
    }
  }
  return {{number, std::move(question.text), std::move(answer.text)}, {}};
}

}  // namespace

ReadListing readListing(std::string_view bytes) {
  // An editor that saves UTF-8 with a byte order mark puts one before the first line.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  ReadListing read;
  bool columnsSeen = false;
  int number = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);  // a file saved with CR LF line ends
    // Tested before comments are passed over, so a zero byte in a comment refuses the listing too.
    if (line.find('\0') != std::string_view::npos) {
      return {{}, lineFault(number, "not text (a zero byte)")};
    }
    if (line.empty() || line.starts_with('#')) continue;
    if (!columnsSeen) {
      if (line != listingColumns) {
        return {{},
                lineFault(number,
                          "not a card listing: its columns are not number, race, "
                          "horse, question, answer parted by TABs")};
      }
      columnsSeen = true;
      continue;
    }
    AnswerLine answer = answerLine(line, number);
    if (!answer.fault.empty()) return {{}, lineFault(number, answer.fault)};
    read.answers.push_back(std::move(answer.answer));
  }
  if (!columnsSeen) {
    return {{}, lineFault(number + 1, "not a card listing: no line names its columns")};
  }
  return read;
}
