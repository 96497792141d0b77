#pragma once

#include <cstdint>

#include "console/clock.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_input.h"

// The terminal's answers to the questions asked as the program starts (utf8_probe.h) come as
// input some milliseconds later. Before the terminal is given back they are waited for and
// taken, so that none reaches whoever has the terminal next (the shell, as typed text).

// Whether an answer is still to come.
bool answersDue(const KeyDecoderState& state);

// Takes the answers still due, until the last of them or until `clock` reaches `untilMs`,
// blocking in poll for the input; a key read on the way, before an answer, is dropped with it.
// With no answer due it returns at once and reads nothing: what was typed stays for the shell.
void takeAnswersDue(TerminalInput& input, KeyDecoderState& state, Clock& clock, int64_t untilMs);
