#include "terminal/terminal_features.h"

namespace {

// A terminal told by its answer: by the kind the answer's first number names, or, where the
// kind says too little, by the whole answer.
struct KnownTerminal {
  const char* terminal;
  int kind;
  std::string_view answer;  // empty: any answer of the kind
  TerminalFeatures features;
};

constexpr KnownTerminal knownTerminals[] = {
    // It answers as a VT100 does (kind 0), with the same version in every release.
    {"PuTTY", 0, "0;136;0", {.ctrlArrowsInOtherMode = true}},
    {"rxvt-unicode", 85, "", {.ownCursorUnseen = true}},  // 'U'
};

// The number a parameter list starts with; 0 when it starts with none.
int firstNumber(std::string_view list) {
  int number = 0;
  for (char c : list) {
    if (c < '0' || c > '9' || number > 9999) break;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

TerminalFeatures featuresOfAnswer(std::string_view answer) {
  int kind = firstNumber(answer);
  for (const KnownTerminal& known : knownTerminals) {
    if (known.kind == kind && (known.answer.empty() || known.answer == answer)) {
      return known.features;
    }
  }
  return {};
}
