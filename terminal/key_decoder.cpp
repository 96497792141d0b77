#include "terminal/key_decoder.h"

#include <optional>
#include <string>
#include <string_view>

#include "text/cp437.h"

namespace {

constexpr int escape = 27;
constexpr Key unusedKey = specialKey(scan::otherKey);

// The PC keyboard's rows of letters: Alt with them gives scan codes counted along the row.
struct LetterRow {
  std::string_view letters;
  uint8_t firstScan;
};
constexpr LetterRow letterRows[] = {{"qwertyuiop", scan::altQ}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};

std::optional<Key> altKey(int character) {
  if (character >= '1' && character <= '9') return specialKey(scan::alt1 + (character - '1'));
  if (character == '0') return specialKey(scan::alt1 + 9);
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  for (const LetterRow& row : letterRows) {
    size_t at = row.letters.find(static_cast<char>(character));
    if (at != std::string_view::npos) return specialKey(row.firstScan + at);
  }
  return std::nullopt;
}

std::optional<Key> characterKey(int character) {
  if (character == 0) return specialKey(3);  // Ctrl+@, as the PC reports it
  if (character == 127) return charKey(keycode::backspace);
  if (character < 127) return charKey(static_cast<uint8_t>(character));
  std::optional<uint8_t> code = unicodeToCp437(static_cast<char32_t>(character));
  if (code && *code >= 128) return charKey(*code);
  return std::nullopt;
}

// Ctrl with an arrow, as the PC reports it.
Key withCtrl(Key arrow) {
  if (arrow == specialKey(scan::left)) return specialKey(scan::ctrlLeft);
  if (arrow == specialKey(scan::right)) return specialKey(scan::ctrlRight);
  return arrow;
}

Key boundKey(int code, const KeyTable& table, KeyDecoderState& state) {
  for (const KeyBinding& binding : table) {
    if (binding.code != code) continue;
    if (state.firstArrowMode == ArrowMode::none) state.firstArrowMode = binding.arrowMode;
    if (binding.arrowMode == ArrowMode::other && state.firstArrowMode == ArrowMode::set) {
      return withCtrl(binding.key);
    }
    return binding.key;
  }
  return unusedKey;
}

bool isCharacter(std::span<const RawInput> inputs, size_t at) {
  return at < inputs.size() && !inputs[at].functionKey;
}

bool inRange(std::span<const RawInput> inputs, size_t at, int low, int high) {
  return isCharacter(inputs, at) && inputs[at].value >= low && inputs[at].value <= high;
}

// `introducer` is the index of the '[' or 'O' after an Escape; returns the index of the
// sequence's last input, or nullopt when nothing follows the introducer.
std::optional<size_t> unnamedSequenceEnd(std::span<const RawInput> inputs, size_t introducer) {
  size_t at = introducer + 1;
  if (!isCharacter(inputs, at)) return std::nullopt;
  while (inRange(inputs, at, 0x20, 0x3F)) ++at;  // parameters and intermediates
  return inRange(inputs, at, 0x40, 0x7E) ? at : at - 1;
}

// The terminal's answer to "where is the cursor": CSI row ; column R.
bool isPositionReport(std::span<const RawInput> inputs, size_t at, size_t end) {
  return inputs[at + 1].value == '[' && inRange(inputs, end, 'R', 'R') && end > at + 2;
}

// The parameters of the CSI sequence from `at` (its Escape) to `end` (its final character).
std::string parameters(std::span<const RawInput> inputs, size_t at, size_t end) {
  std::string text;
  for (size_t i = at + 2; i < end; ++i) text += static_cast<char>(inputs[i].value);
  return text;
}

// The number after the semicolon of a position report's "row;column".
int reportedColumn(std::string_view rowAndColumn) {
  int column = 0;
  size_t semicolon = rowAndColumn.find(';');
  for (size_t i = semicolon + 1; semicolon != std::string_view::npos && i < rowAndColumn.size();
       ++i) {
    if (rowAndColumn[i] < '0' || rowAndColumn[i] > '9' || column > 9999) return 0;
    column = column * 10 + (rowAndColumn[i] - '0');
  }
  return column;
}

// The terminal's device attributes, CSI ? ... c or CSI > ... c: no key sends either.
bool isDeviceAttributes(std::span<const RawInput> inputs, size_t at, size_t end) {
  return inputs[at + 1].value == '[' && end > at + 2 && inRange(inputs, end, 'c', 'c') &&
         (inRange(inputs, at + 2, '?', '?') || inRange(inputs, at + 2, '>', '>'));
}

// A CSI sequence that is the terminal's answer to a question; true when it was one.
bool takeAnswer(std::span<const RawInput> inputs, size_t at, size_t end, DecodedKeys& out,
                KeyDecoderState& state) {
  if (state.positionReportDue && isPositionReport(inputs, at, end)) {
    state.positionReportDue = false;
    out.reportedColumn = reportedColumn(parameters(inputs, at, end));
    return true;
  }
  if (!isDeviceAttributes(inputs, at, end)) return false;
  state.attributesDue = false;
  std::string attributes = parameters(inputs, at, end);
  if (!attributes.starts_with('>')) return true;
  out.features = featuresOfAnswer(std::string_view(attributes).substr(1));
  if (out.features->ctrlArrowsInOtherMode) state.firstArrowMode = ArrowMode::set;
  return true;
}

// Decodes the input at `at`, which is an Escape; returns the index of the last input used.
size_t decodeEscape(std::span<const RawInput> inputs, size_t at, DecodedKeys& out,
                    KeyDecoderState& state) {
  if (isCharacter(inputs, at + 1)) {
    int next = inputs[at + 1].value;
    if (next == '[' || next == 'O') {
      if (std::optional<size_t> end = unnamedSequenceEnd(inputs, at + 1)) {
        if (!takeAnswer(inputs, at, *end, out, state)) out.keys.push_back(unusedKey);
        return *end;
      }
    }
    out.keys.push_back(altKey(next).value_or(unusedKey));
    return at + 1;
  }
  if (at + 1 < inputs.size()) {  // Escape with a function key: Alt with an arrow and the like
    out.keys.push_back(unusedKey);
    return at + 1;
  }
  out.keys.push_back(charKey(keycode::escape));
  return at;
}

}  // namespace

DecodedKeys decodeKeys(std::span<const RawInput> inputs, const KeyTable& table,
                       KeyDecoderState& state) {
  DecodedKeys out;
  for (size_t at = 0; at < inputs.size(); ++at) {
    const RawInput& input = inputs[at];
    if (input.functionKey) {
      out.keys.push_back(boundKey(input.value, table, state));
    } else if (input.value == state.suspendCharacter) {
      out.suspend = true;
    } else if (input.value == escape) {
      at = decodeEscape(inputs, at, out, state);
    } else if (std::optional<Key> key = characterKey(input.value)) {
      out.keys.push_back(*key);
    } else {
      ++out.refused;
    }
  }
  return out;
}

bool keyUnfinished(std::span<const RawInput> inputs) {
  if (inputs.empty() || !isCharacter(inputs, 0) || inputs[0].value != escape) return false;
  if (inputs.size() == 1) return true;
  if (!isCharacter(inputs, 1) || (inputs[1].value != '[' && inputs[1].value != 'O')) return false;
  size_t at = 2;
  while (inRange(inputs, at, 0x20, 0x3F)) ++at;
  return at == inputs.size();
}
