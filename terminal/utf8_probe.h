#pragma once

#include <string>

// The questions the program asks the terminal as it starts, in one write: whether it takes
// UTF-8 or is an 8-bit terminal (to which the bytes 0x80-0x9F of UTF-8 text are control codes),
// asked by writing one two-byte UTF-8 character and asking where the cursor went, one column on
// meaning UTF-8; and its secondary device attributes, which tell some terminals' features
// (terminal_features.h). The cell used is blanked again at once. The answers come as input,
// and are never taken as keys.
// `cursorAddress` is the terminal's cup.
std::string terminalQuestions(const std::string& cursorAddress, bool askUtf8);

// Whether the column of the answer to where the cursor went says the terminal takes UTF-8.
bool answerSaysUtf8(int column);

// How long the program waits for the answer before it decides without it.
constexpr int utf8AnswerWaitMs = 200;
