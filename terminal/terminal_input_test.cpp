/*
 * Writes bytes into a pipe, reads them through nextInput until it gives nothing more, and compares
 * the characters and key codes with those expected. The pipe's writing end stays open meanwhile,
 * so an unfinished character or sequence ends by its wait running out, not by an end of file.
 */
#include "terminal/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string_view>
#include <vector>

namespace {

// The codes must be above 0, as nextInput takes only such a match for a key.
constexpr int upCode = 7;
constexpr int ss3Code = 8;
constexpr int ss3UpCode = 9;

RawInput ch(int value) { return RawInput{false, value}; }
RawInput key(int code) { return RawInput{true, code}; }

// Everything the bytes give, read through a pipe as from a terminal.
std::vector<RawInput> inputsOf(std::string_view bytes, std::string_view handedBack = {}) {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  // Nothing reads yet, so the bytes must fit in the pipe's buffer or this would block.
  EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  TerminalInput input;
  input.fd = ends[0];
  // ESC O is a key and also the start of ESC O A, so nextInput has to try for another byte before
  // it settles on ss3Code.
  input.sequences = {{"\x1b[A", upCode}, {"\x1bO", ss3Code}, {"\x1bOA", ss3UpCode}};
  // Everything is in the pipe before reading starts, so a longer wait would only slow the cases
  // that end unfinished.
  input.sequenceWaitMs = 5;
  handBack(input, handedBack);
  std::vector<RawInput> inputs;
  while (std::optional<RawInput> next = nextInput(input)) inputs.push_back(*next);
  close(ends[0]);
  close(ends[1]);
  return inputs;
}

struct Case {
  const char* what;
  std::string_view bytes;
  std::vector<RawInput> inputs;
};

// In E2 82 C3 A9, C3 cannot continue the character, so E2 is given alone and the rest read again:
// 82 alone, then C3 A9 as E9. The literal "\xC3" "a" is in two parts because a hex escape would
// take the a as a digit.
const Case cases[] = {
    {"ASCII", "a\r", {ch('a'), ch('\r')}},
    {"two, three and four bytes",
     "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
     {ch(0xE9), ch(0x20AC), ch(0x1F600)}},
    {"a first byte without the rest",
     "\xC3"
     "a",
     {ch(0xC3), ch('a')}},
    {"a lone continuation byte", "\x80", {ch(0x80)}},
    {"an overlong form is no character", "\xC0\x80", {ch(0xC0), ch(0x80)}},
    {"a three-byte overlong form", "\xE0\x80\x80", {ch(0xE0), ch(0x80), ch(0x80)}},
    {"a surrogate is no character", "\xED\xA0\x80", {ch(0xED), ch(0xA0), ch(0x80)}},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", {ch(0xF4), ch(0x90), ch(0x80), ch(0x80)}},
    {"a four-byte overlong form", "\xF0\x8F\xBF\xBF", {ch(0xF0), ch(0x8F), ch(0xBF), ch(0xBF)}},
    {"a first byte no character has", "\xF5\x80", {ch(0xF5), ch(0x80)}},
    {"a character cut short by another", "\xE2\x82\xC3\xA9", {ch(0xE2), ch(0x82), ch(0xE9)}},
    {"a character cut short by the end of what came",
     "\xF0\x9F\x98",
     {ch(0xF0), ch(0x9F), ch(0x98)}},
    {"a key's sequence is its code", "x\x1b[Ay", {ch('x'), key(upCode), ch('y')}},
    {"the start of a sequence never finished", "\x1b[", {ch(27), ch('[')}},
    {"a sequence that is also the start of another, alone", "\x1bO", {key(ss3Code)}},
    {"... and with the rest of the other", "\x1bOA", {key(ss3UpCode)}},
    {"an unknown sequence is its characters", "\x1b[Z", {ch(27), ch('['), ch('Z')}},
    {"a lone Escape", "\x1b", {ch(27)}},
};

TEST(TerminalInput, TurnsBytesIntoCharactersAndKeysSequences) {
  for (const Case& c : cases) EXPECT_EQ(inputsOf(c.bytes), c.inputs) << c.what;
}

TEST(TerminalInput, BytesHandedBackComeBeforeTheTerminals) {
  // The sequence is matched within the handed-back bytes, as nextByte empties `unread` before it
  // polls the terminal.
  EXPECT_EQ(inputsOf("c", "a\x1b[A"), (std::vector<RawInput>{ch('a'), key(upCode), ch('c')}));
}

}  // namespace
