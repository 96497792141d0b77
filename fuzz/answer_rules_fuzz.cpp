// Arbitrary typed lines through the answer rules: nothing may crash, and the three kinds of
// answer must agree with one another on every line.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/answer_rules.h"

namespace {

// Aborting makes the fuzzer record the line as a crash. Unlike assert, this check also works in
// builds that define NDEBUG.
void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "answer rules broke: %s\n", what);
  std::abort();
}

bool isBlank(char c) { return c == ' '; }

// Compares one answer with its line and then with the answer to the same line indented by a blank.
void checkText(std::string_view line) {
  const TextAnswer answer = takeTextAnswer(line);
  require(answer.rejection == Rejection::none || answer.rejection == Rejection::plain,
          "a text answer is rejected only plainly");
  require(answer.rejection == Rejection::none || answer.text.empty(),
          "a rejected text answer is empty");
  require(answer.text.size() <= line.size(), "a text answer is no longer than its line");
  require(line.find(answer.text) != std::string_view::npos, "a text answer is a piece of its line");
  const size_t start = line.find_first_not_of(' ');
  // The first test covers an empty or all-blank line, where there is no character to index. A
  // quoted text may keep commas and outer blanks, so the plain checks below leave it out.
  const bool quoted = start != std::string_view::npos && line[start] == '"';
  if (!quoted && !answer.text.empty()) {
    require(answer.text.find(',') == std::string::npos, "a plain answer holds no comma");
    require(!isBlank(answer.text.front()) && !isBlank(answer.text.back()),
            "a plain answer has no blanks around it");
  }
  const TextAnswer indented = takeTextAnswer(" " + std::string(line));
  require(indented.rejection == answer.rejection && indented.text == answer.text,
          "leading blanks do not change a text answer");
}

void checkMessages(Rejection rejection) {
  const bool named = rejection == Rejection::overflow || rejection == Rejection::typeMismatch;
  // The two sides must differ: a named rejection needs a message, and the others must have none.
  require(rejectionMessage(rejection).empty() != named, "only overflow and mismatch have messages");
}

void checkNumbers(std::string_view line) {
  const IntegerAnswer integer = takeIntegerAnswer(line);
  const RealAnswer real = takeRealAnswer(line);
  checkMessages(integer.rejection);
  checkMessages(real.rejection);
  require(integer.rejection == Rejection::none || integer.value == 0, "rejected integer is 0");
  require(real.rejection == Rejection::none || real.value == 0, "rejected real is 0");
  require(std::isfinite(real.value), "a real answer is finite");
  // Overflow counts as well formed. 40000 is too large for the integer but fits the real, so the
  // rejections may differ while the form is the same.
  const bool formIntegerOk =
      integer.rejection == Rejection::none || integer.rejection == Rejection::overflow;
  const bool formRealOk =
      real.rejection == Rejection::none || real.rejection == Rejection::overflow;
  // A malformed line must be refused for the same reason by both kinds.
  require(formIntegerOk == formRealOk && (formIntegerOk || integer.rejection == real.rejection),
          "the form of a number does not depend on its kind");
  require(real.rejection != Rejection::overflow || integer.rejection == Rejection::overflow,
          "a real too large is an integer too large");
  if (integer.rejection == Rejection::none) {
    require(real.rejection == Rejection::none, "an integer answer is a real answer");
    // Rounding moves a value by at most 0.5. The extra 1/256 allows for the real's own precision,
    // as single-precision values just below 32768 lie 1/512 apart.
    require(std::fabs(static_cast<double>(real.value) - integer.value) <= 0.5 + 1.0 / 256,
            "an integer answer is the real answer rounded");
  }
  if (integer.rejection == Rejection::overflow && real.rejection == Rejection::none) {
    // 32767.4 still rounds to 32767, so an overflow must start no lower than 32767.5.
    require(std::fabs(real.value) >= 32767.5f, "an integer overflows only outside 16 bits");
  }
  // Pads one side at a time, so a failure to skip blanks shows up for either end.
  for (const std::string& padded : {" " + std::string(line), std::string(line) + " "}) {
    const IntegerAnswer again = takeIntegerAnswer(padded);
    const RealAnswer realAgain = takeRealAnswer(padded);
    require(again.rejection == integer.rejection && again.value == integer.value,
            "blanks around a number do not change an integer answer");
    require(realAgain.rejection == real.rejection && realAgain.value == real.value,
            "blanks around a number do not change a real answer");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes have no terminating zero and may contain zeros, so the view takes its length from
  // size.
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  checkText(line);
  checkNumbers(line);
  return 0;
}
