#include "console/prompted_input.h"

#include <type_traits>

#include "console/answer_rules.h"
#include "console/console.h"
#include "console/line_editor.h"

namespace {

// The prompt and "? " by the character rule, then the edited line; the cursor ends on the row
// below the answer.
std::string askLine(Console& console, const QuestionId& question, std::string_view prompt) {
  if (console.ended()) return {};
  writeChars(console, prompt);
  writeChars(console, "? ");
  if (console.column() > screenColumns) console.newLine();
  console.lineStarts(question);
  std::string line = readLine(console);
  if (console.ended()) return {};
  console.lineTaken(line);
  console.newLine();
  return line;
}

// Why a line was refused, in words: the screen shows only the message of an overflow or a type
// mismatch before "Redo from start".
std::string_view refusalReason(Rejection rejection, bool number) {
  switch (rejection) {
    case Rejection::overflow:
      return "Overflow: the number is out of range";
    case Rejection::typeMismatch:
      return "Type mismatch";
    default:
      return number ? "not a number" : "a comma outside double quotes, or text after them";
  }
}

void redoFromStart(Console& console, Rejection rejection, bool number) {
  console.lineRefused(refusalReason(rejection, number));
  std::string_view message = rejectionMessage(rejection);
  if (!message.empty()) {
    console.newLine();
    writeChars(console, message);
  }
  console.newLine();
  writeChars(console, "Redo from start");
  console.newLine();
  console.forgetQuestion();
}

// Asks until the line is taken by `take`, whose result carries a rejection and a value.
template <typename Take>
auto ask(Console& console, const QuestionId& question, std::string_view prompt, Take take) {
  for (;;) {
    auto answer = take(askLine(console, question, prompt));
    if (answer.rejection == Rejection::none) return answer;
    if (console.ended()) return decltype(answer){};
    redoFromStart(console, answer.rejection, !std::is_same_v<decltype(answer), TextAnswer>);
  }
}

}  // namespace

std::string askText(Console& console, const QuestionId& question, std::string_view prompt) {
  return ask(console, question, prompt, takeTextAnswer).text;
}

int16_t askInteger(Console& console, const QuestionId& question, std::string_view prompt) {
  return ask(console, question, prompt, takeIntegerAnswer).value;
}

float askReal(Console& console, const QuestionId& question, std::string_view prompt) {
  return ask(console, question, prompt, takeRealAnswer).value;
}
