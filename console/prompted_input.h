#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/question_id.h"

class Console;

// A question: `question` says which, for the console's listener; the prompt and "? " at the cursor,
// one edited line, and the answer taken by the rules of its kind; an answer that does not fit is
// asked again after "Redo from start". The cursor ends at column 1 of the row below the answer.
// Once the run has ended the answer is empty (0 for a number) and nothing is asked.
std::string askText(Console& console, const QuestionId& question, std::string_view prompt);
int16_t askInteger(Console& console, const QuestionId& question, std::string_view prompt);
float askReal(Console& console, const QuestionId& question, std::string_view prompt);
