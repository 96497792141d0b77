#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/question_id.h"

class Console;

// The screens of the form interview's 23 questions, each ending in its prompt: the screen of
// `question`'s number. The name is the horse's, shown where a question speaks of it.
std::string askQuestion(Console& console, const QuestionId& question, std::string_view name);
// The surface questions (4 and 5) take a number.
int16_t askNumberQuestion(Console& console, const QuestionId& question, std::string_view name);

// The opening of the interview, shown before question 1.
void showOpening(Console& console, std::string_view name);
// The note before the last-race questions are asked again about the recent dirt race.
void showDirtRecheckNote(Console& console);
