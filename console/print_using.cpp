// Fixed-field output: one value through a format that holds one field. The characters go out
// one after another by the channel's character rule, with no placement rule, so a field that
// does not fit the rest of a row is still written there.

#include "console/print_using.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Where the field lies in a format: [start, start + width).
struct FieldSpan {
  std::size_t start = std::string_view::npos;
  std::size_t width = 0;
};

// A text field: a backslash, any blanks, a backslash.
FieldSpan findTextField(std::string_view format) {
  std::size_t open = format.find('\\');
  while (open != std::string_view::npos) {
    std::size_t close = format.find_first_not_of(' ', open + 1);
    if (close == std::string_view::npos) break;
    if (format[close] == '\\') return {open, close - open + 1};
    open = format.find('\\', close);
  }
  return {};
}

// A digit field: a run of "#".
FieldSpan findDigitField(std::string_view format) {
  std::size_t start = format.find('#');
  if (start == std::string_view::npos) return {};
  std::size_t end = format.find_first_not_of('#', start);
  if (end == std::string_view::npos) end = format.size();
  return {start, end - start};
}

// The field as written: cut or padded on the right to its width.
std::string textField(std::string_view value, std::size_t width) {
  std::string field(value.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// The field as written: right-aligned in its positions, or "%" and all the characters when
// they do not fit, so the line grows rather than a digit being lost.
std::string digitField(int16_t value, std::size_t positions) {
  std::string digits = std::to_string(value);
  if (digits.size() > positions) return "%" + digits;
  return std::string(positions - digits.size(), ' ') + digits;
}

// A format without a field of the value's kind is written as it stands.
void writeThroughField(OutputChannel& channel, std::string_view format, FieldSpan span,
                       const std::string& field) {
  if (span.start == std::string_view::npos) {
    writeChars(channel, format);
    return;
  }
  writeChars(channel, format.substr(0, span.start));
  writeChars(channel, field);
  writeChars(channel, format.substr(span.start + span.width));
}

}  // namespace

void printUsing(OutputChannel& channel, std::string_view format, std::string_view value) {
  FieldSpan span = findTextField(format);
  writeThroughField(channel, format, span, textField(value, span.width));
}

void printUsing(OutputChannel& channel, std::string_view format, int16_t value) {
  FieldSpan span = findDigitField(format);
  writeThroughField(channel, format, span, digitField(value, span.width));
}
