/*
 * Checks decodeKeys from two sides. The first tests hand it RawInput lists written by hand, with a
 * small table of their own and a fresh KeyDecoderState for each case. The last test sends the
 * bytes of real terminals through a pseudo-terminal: bindTerminalKeys turns a terminal's
 * description into sequences and a table, nextInput and keyUnfinished gather the inputs of one
 * key, and decodeKeys names it. There one state lasts for a terminal's whole list, so the order of
 * the keys in a list is part of what is tested.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <optional>
#include <string_view>
#include <vector>

#include "terminal/key_bindings.h"
#include "terminal/terminal_input.h"
#include "terminal/terminfo.h"

namespace {

// Key codes as the terminal's input would give them; the values are arbitrary here.
constexpr int upCode = 259;
constexpr int ctrlLeftCode = 560;
// Left out of the table on purpose: a function key without a binding must come out as `other`, not
// vanish or turn into text.
constexpr int mouseCode = 409;
// Neither binding names an arrow mode, so both keep ArrowMode::none and their keys do not depend
// on which arrow came first.
const KeyTable table = {{upCode, specialKey(scan::up)}, {ctrlLeftCode, specialKey(scan::ctrlLeft)}};

constexpr Key other = specialKey(scan::otherKey);

RawInput ch(int value) { return RawInput{false, value}; }
RawInput fkey(int code) { return RawInput{true, code}; }

// Each code point becomes a typed input of its own, so an escape sequence written here reaches
// decodeKeys character by character, never as a function key's code.
std::vector<RawInput> typed(std::u32string_view text) {
  std::vector<RawInput> inputs;
  for (char32_t c : text) inputs.push_back(ch(static_cast<int>(c)));
  return inputs;
}

struct Case {
  const char* what;
  std::vector<RawInput> inputs;
  std::vector<Key> keys;
  // Compared in each case, so one that leaves it out also checks that nothing was refused.
  int refused = 0;
};

// Some literals are split right after \x1b because a hex escape takes in all the hex digits that
// follow: "\x1ba" would be the single character 0x1BA, not Escape and a. Before q, l or [ no split
// is needed.
const Case cases[] = {
    {"Enter and Ctrl+J stay apart", {ch(13), ch(10)}, {charKey(13), charKey(10)}},
    {"every Backspace is 8", {ch(127), ch(8)}, {charKey(8), charKey(8)}},
    {"control letters are their codes",
     {ch(3), ch(28), ch(29), ch(26)},
     {charKey(3), charKey(28), charKey(29), charKey(26)}},
    {"Ctrl+@ is the PC's 0;3", {ch(0)}, {specialKey(3)}},
    {"a lone Escape", {ch(27)}, {charKey(27)}},
    {"two Escapes at once are Alt+Esc", {ch(27), ch(27)}, {other}},
    {"Alt with letters along the rows",
     typed(U"\x1bq\x1bp\x1b"
           "a\x1bl\x1bz\x1bm"),
     {specialKey(16), specialKey(25), specialKey(30), specialKey(38), specialKey(44),
      specialKey(50)}},
    {"Alt with a capital is Alt with the letter", typed(U"\x1bQ"), {specialKey(16)}},
    {"Alt with digits",
     typed(U"\x1b"
           "1\x1b"
           "9\x1b"
           "0"),
     {specialKey(120), specialKey(128), specialKey(129)}},
    {"Alt with punctuation is one key that has no use", typed(U"\x1b-"), {other}},
    {"Alt+Enter does not enter", {ch(27), ch(13)}, {other}},
    {"Alt with a function key", {ch(27), fkey(upCode)}, {other}},
    {"an unnamed CSI sequence is one key",
     typed(U"a\x1b[1;2Ab"),
     {charKey('a'), other, charKey('b')}},
    {"an unnamed SS3 sequence is one key", typed(U"\x1bOxy"), {other, charKey('y')}},
    {"Escape and [ with nothing after is Alt+[", typed(U"\x1b["), {other}},
    {"Alt+O alone is Alt+O", typed(U"\x1bO"), {specialKey(24)}},
    {"function keys by the table",
     {fkey(upCode), ch('x'), fkey(ctrlLeftCode)},
     {specialKey(scan::up), charKey('x'), specialKey(scan::ctrlLeft)}},
    {"codes without a PC key are keys that have no use",
     {fkey(mouseCode), ch('x')},
     {other, charKey('x')}},
    {"typed Unicode as code page 437",
     typed(U"\u00e9\u00bd\u2591\u00a0"),
     {charKey(130), charKey(171), charKey(176), charKey(255)}},
    {"characters code page 437 lacks are refused",
     typed(U"a\u20ac\u263a\u2302b"),
     {charKey('a'), charKey('b')},
     3},
};

}  // namespace

// The terminal's answers to the program's questions are no keys: the column of its answer to
// where the cursor is is told, and so is PuTTY by its answer to the device-attributes question.
TEST(KeyDecoder, AnswersOfTheTerminalAreNoKeys) {
  const struct {
    const char* what;
    std::u32string_view sent;
    // Goes into positionReportDue. The flag alone decides what a sequence ending in R is: with it,
    // ESC [10;2R gives column 2 and no key; without it, ESC [1;5R is a key and the column stays 0.
    bool reportDue;
    std::vector<Key> keys;
    int column;
    // Whether the answer alone must set firstArrowMode to `set`.
    bool putty;
  } cases[] = {
      {"a position report due", U"\x1b[10;2Rx", true, {charKey('x')}, 2, false},
      {"an 8-bit terminal's position report", U"\x1b[10;3R", true, {}, 3, false},
      {"a position report not due is a key (Ctrl+F3 in some terminals)",
       U"\x1b[1;5R",
       false,
       {other},
       0,
       false},
      {"DECID's answer", U"a\x1b[?63;1;2cb", false, {charKey('a'), charKey('b')}, 0, false},
      {"the secondary device attributes of xterm", U"\x1b[>41;379;0c", false, {}, 0, false},
      {"the secondary device attributes of PuTTY", U"\x1b[>0;136;0c", false, {}, 0, true},
  };
  for (const auto& c : cases) {
    KeyDecoderState state;
    state.positionReportDue = c.reportDue;
    DecodedKeys decoded = decodeKeys(typed(c.sent), table, state);
    EXPECT_EQ(decoded.keys, c.keys) << c.what;
    EXPECT_EQ(decoded.reportedColumn, c.column) << c.what;
    // No case here sends an arrow, so only the attributes answer can have changed the mode:
    // PuTTY's >0;136;0 must, xterm's >41;379;0 must not.
    EXPECT_EQ(state.firstArrowMode == ArrowMode::set, c.putty) << c.what;
  }
}

// A case's inputs go in as one burst, in a single call. That matters for Escape: alone it is the
// Escape key, but with another input behind it in the same burst it is Alt with that key.
TEST(KeyDecoder, TurnsTerminalInputIntoPcKeysInOrder) {
  for (const Case& c : cases) {
    // The fresh state has no suspend character (-1), which is why the 26 of Ctrl+Z is expected as
    // an ordinary key.
    KeyDecoderState state;
    DecodedKeys decoded = decodeKeys(c.inputs, table, state);
    EXPECT_EQ(decoded.keys, c.keys) << c.what;
    EXPECT_EQ(decoded.refused, c.refused) << c.what;
  }
}

// The bytes terminals send, read with the keys this program knows of each, as the keys
// they must give. Each terminal's keys come in this order in one session of it, so that what
// the decoder learns from the first arrows holds for the later ones.
namespace {

struct SentKey {
  const char* what;
  std::string_view bytes;
  std::optional<Key> key;  // none: the terminal's answer to a question, which is no key
};

struct TerminalSends {
  const char* terminal;
  // Picks the description the keys are bound from, so one terminal can appear under several types
  // and one type can serve several terminals.
  const char* type;  // TERM as the terminal sets it
  std::vector<SentKey> keys;
};

constexpr Key left = specialKey(scan::left);
constexpr Key right = specialKey(scan::right);
constexpr Key ctrlLeft = specialKey(scan::ctrlLeft);
constexpr Key ctrlRight = specialKey(scan::ctrlRight);
constexpr Key home = specialKey(scan::home);
constexpr Key end = specialKey(scan::end);
constexpr Key ctrlEnd = specialKey(scan::ctrlEnd);
constexpr Key ctrlHome = specialKey(scan::ctrlHome);

// The same bytes can stand for different keys from list to list. Under type xterm, PuTTY in
// application mode sends ESC O D first, the mode the program set, so a later ESC [ D is Ctrl+Left.
// In normal mode ESC [ D comes first, so it stays Left, and ESC O D is Left too. Moving an entry
// ahead of the first plain arrow can therefore change what is expected of it.
const TerminalSends terminals[] = {
    {"xterm",
     "xterm",
     {{"Left", "\x1bOD", left},
      {"Right", "\x1bOC", right},
      {"Ctrl+Left", "\x1b[1;5D", ctrlLeft},
      {"Ctrl+Right", "\x1b[1;5C", ctrlRight},
      {"Home", "\x1bOH", home},
      {"End", "\x1bOF", end},
      {"Ctrl+Home", "\x1b[1;5H", ctrlHome},
      {"Ctrl+End", "\x1b[1;5F", ctrlEnd}}},
    {"PuTTY, keypad in application mode",
     "xterm",
     {{"Left", "\x1bOD", left},
      {"Right", "\x1bOC", right},
      {"Ctrl+Left", "\x1b[D", ctrlLeft},
      {"Ctrl+Right", "\x1b[C", ctrlRight},
      {"Left again", "\x1bOD", left},
      {"Home", "\x1b[1~", home},
      {"End", "\x1b[4~", end}}},
    {"PuTTY, told by its answer, Ctrl+Left before any plain arrow",
     "xterm",
     {{"its answer to where the cursor is", "\x1b[10;2R", std::nullopt},
      {"its answer to the device-attributes question", "\x1b[>0;136;0c", std::nullopt},
      {"Ctrl+Left", "\x1b[D", ctrlLeft},
      {"Ctrl+Right", "\x1b[C", ctrlRight},
      {"Left", "\x1bOD", left},
      {"Right", "\x1bOC", right},
      {"Ctrl+Left again", "\x1b[D", ctrlLeft},
      {"Home", "\x1b[1~", home},
      {"End", "\x1b[4~", end}}},
    {"xterm's answers, then a plain arrow of either mode",
     "xterm",
     {{"its answer to where the cursor is", "\x1b[10;2R", std::nullopt},
      {"its answer to the device-attributes question", "\x1b[>41;379;0c", std::nullopt},
      {"its answer to DECID", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", std::nullopt},
      {"Left", "\x1bOD", left},
      {"Ctrl+Left", "\x1b[1;5D", ctrlLeft}}},
    {"PuTTY, keypad in normal mode: the arrows the description names for Ctrl",
     "xterm",
     {{"Left", "\x1b[D", left},
      {"Right", "\x1b[C", right},
      {"Ctrl+Left, which cannot be told from Left", "\x1bOD", left},
      {"Left again", "\x1b[D", left},
      {"Home", "\x1b[1~", home}}},
    {"PuTTY, keypad in normal mode, a description of that mode",
     "linux",
     {{"Left", "\x1b[D", left},
      {"Right", "\x1b[C", right},
      {"Ctrl+Left", "\x1bOD", ctrlLeft},
      {"Ctrl+Right", "\x1bOC", ctrlRight},
      {"End", "\x1b[4~", end}}},
    {"a terminal that ignores the keypad mode",
     "xterm-256color",
     {{"Left", "\x1b[D", left},
      {"Right", "\x1b[C", right},
      {"Ctrl+Left", "\x1b[1;5D", ctrlLeft},
      {"Left again", "\x1b[D", left}}},
    {"rxvt-unicode",
     "rxvt-unicode-256color",
     {{"Left", "\x1b[D", left},
      {"Right", "\x1b[C", right},
      {"Ctrl+Left", "\x1bOd", ctrlLeft},
      {"Ctrl+Right", "\x1bOc", ctrlRight},
      {"Home", "\x1b[7~", home},
      {"End", "\x1b[8~", end},
      {"Ctrl+End", "\x1b[8^", ctrlEnd}}},
    {"VTE",
     "xterm-256color",
     {{"Left", "\x1bOD", left},
      {"Ctrl+Left", "\x1b[1;5D", ctrlLeft},
      {"Ctrl+Right", "\x1b[1;5C", ctrlRight},
      {"Home", "\x1bOH", home},
      {"Ctrl+End", "\x1b[1;5F", ctrlEnd}}},
    {"GNU screen",
     "screen",
     {{"Left", "\x1bOD", left},
      {"Right", "\x1bOC", right},
      {"Ctrl+Left", "\x1b[1;5D", ctrlLeft},
      {"Ctrl+Right", "\x1b[1;5C", ctrlRight},
      {"Home", "\x1b[1~", home},
      {"End", "\x1b[4~", end},
      {"Ctrl+End", "\x1b[1;5F", ctrlEnd}}},
};

// One key's inputs as the real terminal reads them, after the bytes were sent.
std::vector<RawInput> readKeyInputs(TerminalInput& input) {
  std::vector<RawInput> inputs;
  while (std::optional<RawInput> next = nextInput(input)) {
    inputs.push_back(*next);
    // Judged on all the inputs so far, since only the leading Escape tells that a sequence is
    // open. Breaking here, before nextInput is called again, leaves whatever follows the key
    // unread.
    if (!keyUnfinished(inputs)) break;
  }
  return inputs;
}

}  // namespace

TEST(KeyDecoder, KeysTerminalsSendAreThePcKeysTheyStandFor) {
  for (const TerminalSends& terminal : terminals) {
    int master = -1;
    int slave = -1;
    // What is written to the master end can be read from the slave end as if typed at a terminal.
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios modes{};
    tcgetattr(slave, &modes);
    // Without raw mode the line discipline would hold the bytes back until a line end, and could
    // act on control characters itself.
    cfmakeraw(&modes);
    tcsetattr(slave, TCSANOW, &modes);
    std::optional<TerminalCapabilities> can = readTerminalDescription(terminal.type);
    ASSERT_TRUE(can) << terminal.type;
    // The sequences and the table belong together: the codes that reading finds through the first
    // are looked up in the second.
    TerminalKeys keys = bindTerminalKeys(*can);
    TerminalInput input;
    input.fd = slave;
    input.sequences = keys.sequences;
    // Made once for each terminal, outside the loop over its keys, so that the first arrow or an
    // answer still counts for later keys.
    KeyDecoderState state;
    state.positionReportDue = true;  // the program asks where the cursor is as it starts
    for (const SentKey& sent : terminal.keys) {
      ASSERT_EQ(write(master, sent.bytes.data(), sent.bytes.size()),
                static_cast<ssize_t>(sent.bytes.size()));
      // Written bytes may take a moment to reach the slave end; this waits until some are there,
      // for a second at most.
      pollfd ready{slave, POLLIN, 0};
      poll(&ready, 1, 1000);
      std::vector<RawInput> inputs = readKeyInputs(input);
      DecodedKeys decoded = decodeKeys(inputs, keys.table, state);
      // Stays empty for an answer to a question; otherwise it holds exactly one key, so a sequence
      // that falls apart into several keys fails as well.
      std::vector<Key> expected;
      if (sent.key) expected.push_back(*sent.key);
      EXPECT_EQ(decoded.keys, expected) << terminal.terminal << ": " << sent.what;
    }
    close(slave);
    close(master);
  }
}
