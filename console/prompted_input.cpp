#include "console/prompted_input.h"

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

void redoFromStart(Console& console, Rejection rejection) {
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
    redoFromStart(console, answer.rejection);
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
