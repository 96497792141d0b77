/*
 * Tests the editing rules on a bare LineEditor first, then the drawn line through readLine on a
 * fake console. Both parts write their keys as short scripts, which keysOf turns into Key values.
 * The first part hands them one by one to editLine and compares the state left behind; the second
 * queues them in a scripted terminal and then reads the console's screen and cursor. A key queued
 * with pressLater arrives only when the editor waits, which is when the cursor reaches the
 * terminal.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "testing/console_on_fakes.h"
#include "testing/scripted_terminal.h"

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr NamedKey namedKeys[] = {
    {"Enter", charKey(keycode::enter)},
    {"BS", charKey(keycode::backspace)},
    {"Tab", charKey(keycode::tab)},
    {"Esc", charKey(keycode::escape)},
    {"Home", specialKey(scan::home)},
    {"End", specialKey(scan::end)},
    {"Left", specialKey(scan::left)},
    {"Right", specialKey(scan::right)},
    {"Up", specialKey(scan::up)},
    {"Down", specialKey(scan::down)},
    {"PgUp", specialKey(scan::pageUp)},
    {"PgDn", specialKey(scan::pageDown)},
    {"Ins", specialKey(scan::insert)},
    {"Del", specialKey(scan::del)},
    {"CtrlLeft", specialKey(scan::ctrlLeft)},
    {"CtrlRight", specialKey(scan::ctrlRight)},
    {"CtrlEnd", specialKey(scan::ctrlEnd)},
    {"CtrlHome", specialKey(scan::ctrlHome)},
    {"CtrlPgUp", specialKey(scan::ctrlPageUp)},
    {"CtrlPgDn", specialKey(scan::ctrlPageDown)},
    {"ShiftTab", specialKey(scan::shiftTab)},
    {"AltQ", specialKey(scan::altQ)},
    {"Alt1", specialKey(scan::alt1)},
    {"F1", specialKey(scan::f1)},
    {"F10", specialKey(scan::f10)},
    {"F11", specialKey(scan::f11)},
    {"F12", specialKey(scan::f12)},
    {"Break", ctrlBreakKey},
};

Key namedKey(std::string_view name) {
  for (const NamedKey& named : namedKeys) {
    if (named.name == name) return named.key;
  }
  // A wrong name fails the test without ending it: the script goes on with a default key, so later
  // mismatches may follow from this one.
  ADD_FAILURE() << "no key named " << name;
  return Key{};
}

// Keys written as text: "<Home>" names a key, "^A" is a Ctrl letter (also "^]" and "^\"), any
// other character is typed as itself.
std::vector<Key> keysOf(std::string_view script) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '<') {
      // A '<' needs its '>' later in the script, and neither '<' nor '^' can be typed as itself.
      std::size_t close = script.find('>', i);
      keys.push_back(namedKey(script.substr(i + 1, close - i - 1)));
      i = close;
    } else if (script[i] == '^') {
      // 'A' is 65 and '@' is 64, so ^A gives 1 and ^] gives 29. The index moves on first, so ^^ is
      // one key, 30.
      keys.push_back(charKey(static_cast<uint8_t>(script[++i] - '@')));
    } else {
      keys.push_back(charKey(static_cast<uint8_t>(script[i])));
    }
  }
  return keys;
}

// The state expected after `keys` are applied to an empty line in overwrite mode; `bells` counts
// the keys that editLine refuses.
struct EditCase {
  std::string keys;
  std::string line;
  std::size_t cursor;
  bool insertMode;
  int bells;
};

// Stands before the table that uses it: globals of one source file that are set up at run time are
// set up in the order written.
const std::string full(maxLineLength, 'a');

// In "abc<Left><Left>^R12" the cursor goes from 3 to 1, insert mode comes on, and the digits push
// "bc" right: "a12bc", cursor 3. Tab adds 8 - cursor % 8 blanks: one at 247, which fits, but six
// at 250 and eight at 248, which would both reach 256 and are refused, even when overwriting.
const EditCase editCases[] = {
    // Overwrite is the start mode; Home switches insert mode off again.
    {"abc<Home>x", "xbc", 1, false, 0},
    {"abc<Home><Ins>x", "xabc", 1, true, 0},
    {"abc<Ins><Home>x", "xbc", 1, false, 0},
    {"ab<Left>cd", "acd", 3, false, 0},
    {"abc<Left><Left>^R12", "a12bc", 3, true, 0},
    {"<Ins><Ins>", "", 0, false, 0},
    // Backspace at position 0 takes the character under the cursor.
    {"abc<Home><BS>", "bc", 0, false, 0},
    {"abc<BS>", "ab", 2, false, 0},
    {"abc<Left><BS>", "ac", 1, false, 0},
    {"<BS>", "", 0, false, 0},
    {"^Habc^H", "ab", 2, false, 0},
    {"abc<Ins><BS>", "ab", 2, true, 0},
    {"abc<Del>", "abc", 3, false, 0},
    {"abc<Home><Del>", "bc", 0, false, 0},
    {"abc<Ins><Home><Right><Del>", "ac", 1, false, 0},
    // Right at the end adds a blank as the space bar would.
    {"ab<Right>", "ab ", 3, false, 0},
    {"ab<Ins><Right>", "ab ", 3, false, 0},
    {"ab<Left>^\\", "ab", 2, false, 0},
    {"ab^\\^\\", "ab  ", 4, false, 0},
    {"ab^]^]x", "xb", 1, false, 0},
    {"<Left>", "", 0, false, 0},
    {"abc^Kx^Ny", "xbcy", 4, false, 0},
    {"abc<Home><End>x", "abcx", 4, false, 0},
    // Tab goes to the next multiple of 8, inserting or overwriting like typed blanks.
    {"<Tab>", "        ", 8, false, 0},
    {"abc<Tab>x", "abc     x", 9, false, 0},
    {"abcdefgh^I", "abcdefgh        ", 16, false, 0},
    {"abcdefghij<Home><Right><Tab>", "a       ij", 8, false, 0},
    {"abc<Home><Ins><Tab>", "        abc", 8, true, 0},
    // Words are runs of letters and digits.
    {"one two  three<CtrlLeft>", "one two  three", 9, false, 0},
    {"one two  three<CtrlLeft><CtrlLeft>", "one two  three", 4, false, 0},
    {"one two  ^B^B^B", "one two  ", 0, false, 0},
    {"a+b<CtrlLeft>", "a+b", 2, false, 0},
    {"R2D2, go<Home><CtrlRight>", "R2D2, go", 6, false, 0},
    {"one<Home><CtrlRight>", "one", 3, false, 0},
    {"one two<Home>^F^F", "one two", 7, false, 0},
    {"one  two<Home><Right><Right><Ins><CtrlRight>", "one  two", 5, false, 0},
    {"abcdef<Home><Right><Right><CtrlEnd>", "ab", 2, false, 0},
    {"abcdef<Left><Left>^E", "abcd", 4, false, 0},
    {"abc<Ins><Esc>", "", 0, false, 0},
    {"abc<Left>^U", "", 0, false, 0},
    // Ctrl+J switches insert mode off and does nothing else; Ctrl+T and the F keys do nothing.
    {"<Ins>ab^J", "ab", 2, false, 0},
    {"<Ins>ab^T", "ab", 2, true, 0},
    {"a<F1><F10><F11><F12>", "a", 1, false, 0},
    // Typed control characters are part of the line.
    {"^A^D^O^P^Q^S^V^W^X^Y^Z", "\x01\x04\x0f\x10\x11\x13\x16\x17\x18\x19\x1a", 11, false, 0},
    {"\x7f\xe9\xff", "\x7f\xe9\xff", 3, false, 0},
    // Every other key only sounds the bell, and leaves insert mode as it was.
    {"<Ins>ab<Up><Down><PgUp><PgDn><CtrlHome><CtrlPgUp><CtrlPgDn>", "ab", 2, true, 7},
    {"ab<ShiftTab><AltQ><Alt1>^G^L^^^_", "ab", 2, false, 7},
    // At most 255 characters: what would make the line longer is refused whole.
    {full + "b", full, 255, false, 1},
    {full + "<Right>", full, 255, false, 1},
    {full + "<Home><Ins>b", full, 0, true, 1},
    {full + "<Home>b", "b" + full.substr(1), 1, false, 0},
    {full + "<Left><Left><Left><Left><Left><Left><Left><Tab>", full, 248, false, 1},
    {full.substr(0, 250) + "<Tab>", full.substr(0, 250), 250, false, 1},
    {full.substr(0, 247) + "<Tab>", full.substr(0, 247) + " ", 248, false, 0},
    {full.substr(0, 254) + "<Home><Ins><Tab>", full.substr(0, 254), 0, true, 1},
};

TEST(LineEditing, KeysChangeLineCursorAndInsertMode) {
  for (const EditCase& c : editCases) {
    LineEditor editor;
    int bells = 0;
    for (Key key : keysOf(c.keys)) {
      // editLine knows no console, so a refusal stands for the bell that readLine would sound.
      if (editLine(editor, key) == EditResult::refused) ++bells;
    }
    std::string_view shown = std::string_view(c.keys).substr(0, 60);
    EXPECT_EQ(editor.lineBuffer, c.line) << shown;
    EXPECT_EQ(editor.cursorIndex, c.cursor) << shown;
    EXPECT_EQ(editor.insertMode, c.insertMode) << shown;
    EXPECT_EQ(bells, c.bells) << shown;
  }
}

TEST(LineEditing, EnterEndsAndSwitchesInsertModeOff) {
  for (std::string_view enter : {"<Enter>", "^M"}) {
    // The cursor starts inside the line to show that Enter neither cuts the text there nor moves
    // the cursor.
    LineEditor editor{"abc", 1, true};
    EXPECT_EQ(editLine(editor, keysOf(enter)[0]), EditResult::finished);
    EXPECT_EQ(editor.lineBuffer, "abc");
    EXPECT_EQ(editor.cursorIndex, 1u);
    EXPECT_FALSE(editor.insertMode);
  }
}

TEST(LineEditing, CtrlCAndCtrlBreakStopWithoutChangingTheLine) {
  for (std::string_view stop : {"^C", "<Break>"}) {
    LineEditor editor{"abc", 1, false};
    // editLine only reports the stop; ending the program is left to readLine, so the test can go
    // on.
    EXPECT_EQ(editLine(editor, keysOf(stop)[0]), EditResult::stopped);
    EXPECT_EQ(editor.lineBuffer, "abc");
  }
}

TEST(LineEditing, CharacterKeysAreKnownByTheirCodeAlone) {
  LineEditor editor;
  editLine(editor, Key{'a', 30});
  EXPECT_EQ(editLine(editor, Key{keycode::enter, 28}), EditResult::finished);
  EXPECT_EQ(editor.lineBuffer, "a");
}

// The line editor on a screen full of '#', so that every cell it touches shows.
struct LineEditorScreen : ::testing::Test, ConsoleOnFakes {
  void SetUp() override {
    for (int row = 1; row <= screenRows; ++row) {
      for (int column = 1; column <= screenColumns; ++column) console.putCell(row, column, '#');
    }
  }
  void at(int row, int column) { console.moveCursor(row, column); }
  // Queues keys ahead of readLine, which returns only after an Enter, from here or from the test
  // itself.
  void script(std::string_view keys) {
    for (Key key : keysOf(keys)) terminal.press(key);
  }
  std::string row(int r) const { return screenRow(console.screen(), r); }
  static std::string hashes(int n) { return std::string(static_cast<std::size_t>(n), '#'); }
};

TEST_F(LineEditorScreen, ChangesOnlyTheCellsOfTheAnswer) {
  at(3, 10);
  setColour(console, 14);
  // The cursor goes from 5 back to 3 and Backspace takes the first l, leaving 2, hence column 10 +
  // 2 = 12.
  script("hello<Left><Left><BS><Enter>");
  EXPECT_EQ(readLine(console), "helo");
  EXPECT_EQ(row(2), hashes(80));
  EXPECT_EQ(row(3), hashes(9) + "helo " + hashes(66));
  EXPECT_EQ(row(4), hashes(80));
  // `cells` counts from 0, so [2][9] is row 3, column 10. The colour is set after SetUp has filled
  // the screen, so 14 is expected where the editor draws.
  EXPECT_EQ(console.screen().cells[2][9].attribute, 14);
  EXPECT_EQ(console.screen().cells[2][13].attribute, 14);  // the freed cell, blanked
  EXPECT_EQ(console.row(), 3);
  EXPECT_EQ(console.column(), 12);  // Enter leaves the cursor where it stood
  EXPECT_FALSE(console.cursorVisible());
  EXPECT_FALSE(console.insertCursor());
}

TEST_F(LineEditorScreen, AnswerContinuesOnTheNextRow) {
  at(3, 75);
  // Columns 75 to 80 hold six letters and four go to row 4; the cursor is at offset 74 + 10 = 84,
  // column 5 of the second row.
  script("abcdefghij<Enter>");
  EXPECT_EQ(readLine(console), "abcdefghij");
  EXPECT_EQ(row(3), hashes(74) + "abcdef");
  EXPECT_EQ(row(4), "ghij" + hashes(76));
  EXPECT_EQ(console.row(), 4);
  EXPECT_EQ(console.column(), 5);
}

TEST_F(LineEditorScreen, DeletionPullsTheNextRowBackAcrossTheRowEnd) {
  at(3, 75);
  // Nine letters remain where ten stood: the row end now splits them 6 and 3, and the tenth cell,
  // row 4 column 4, is blanked.
  script("abcdefghij<Home><Del><Enter>");
  EXPECT_EQ(readLine(console), "bcdefghij");
  EXPECT_EQ(row(3), hashes(74) + "bcdefg");
  EXPECT_EQ(row(4), "hij " + hashes(76));
  EXPECT_EQ(console.row(), 3);
  EXPECT_EQ(console.column(), 75);
}

TEST_F(LineEditorScreen, LeftOfColumnOneGoesToColumnEightyOfTheRowAbove) {
  at(3, 75);
  script("abcdefghij<Left><Left><Left><Left>");
  // Held back until the editor waits: after four Lefts the index is 6, offset 80, so row 4 column
  // 1. This Left makes it 5, offset 79, column 80 of row 3. The terminal keeps the earlier place
  // because no further wait follows.
  terminal.pressLater(specialKey(scan::left));
  terminal.press(charKey(keycode::enter));
  readLine(console);
  EXPECT_EQ(terminal.cursor.row, 4);  // shown while waiting for the last Left
  EXPECT_EQ(terminal.cursor.column, 1);
  EXPECT_EQ(console.row(), 3);
  EXPECT_EQ(console.column(), 80);
}

TEST_F(LineEditorScreen, LineEndingInColumnEightyLeavesTheCursorOnItsRow) {
  setViewport(console, 5, 19);
  at(19, 71);
  // Ten characters fill columns 71 to 80 of the viewport's bottom row. A cursor on a further row
  // would need a scroll, so it stays in column 81 and the newLine below scrolls just once.
  script("0123456789<Enter>");
  EXPECT_EQ(readLine(console), "0123456789");
  EXPECT_EQ(row(19), hashes(70) + "0123456789");  // no scroll yet
  EXPECT_EQ(console.row(), 19);
  EXPECT_EQ(console.column(), 81);
  console.newLine();
  EXPECT_EQ(row(18), hashes(70) + "0123456789");  // one row used, as for any full row
}

TEST_F(LineEditorScreen, AnswerPastTheBottomRowScrollsOnlyTheViewport) {
  setViewport(console, 5, 19);
  at(19, 75);
  // The seventh letter needs a second row, so the viewport scrolls and the answer's first row
  // moves from 19 to 18. Inserting X then redraws both rows, split 6 and 5, with the cursor after
  // X in column 76.
  script("abcdefghij<Home><Ins>X<Enter>");
  EXPECT_EQ(readLine(console), "Xabcdefghij");
  EXPECT_EQ(row(4), hashes(80));
  EXPECT_EQ(row(18), hashes(74) + "Xabcde");
  EXPECT_EQ(row(19), "fghij" + std::string(75, ' '));
  EXPECT_EQ(row(20), hashes(80));
  EXPECT_EQ(console.row(), 18);
  EXPECT_EQ(console.column(), 76);
}

TEST_F(LineEditorScreen, CursorShowsTheInsertModeWhileEditing) {
  at(1, 1);
  terminal.keepHistory = true;
  script("a");
  terminal.pressLater(specialKey(scan::insert));
  terminal.pressLater(charKey(keycode::enter));
  readLine(console);
  // The typed-ahead letter needs no wait, so only the waits for Insert and Enter leave an entry.
  // ASSERT ends the test on a wrong count, before the entries are indexed.
  ASSERT_EQ(terminal.cursorHistory.size(), 2u);
  EXPECT_EQ(terminal.cursorHistory[0], (CursorView{1, 2, true, false}));
  EXPECT_EQ(terminal.cursorHistory[1], (CursorView{1, 2, true, true}));
  EXPECT_FALSE(console.cursorVisible());
  EXPECT_FALSE(console.insertCursor());
}

TEST_F(LineEditorScreen, RefusedKeysSoundTheBell) {
  at(1, 1);
  // Up is refused, then b and c because the line already holds 255 characters; F1 does nothing and
  // is silent.
  script("<Up>" + full + "bc<F1><Enter>");
  EXPECT_EQ(readLine(console), full);
  EXPECT_EQ(terminal.bells, 3);
}

TEST_F(LineEditorScreen, LineStartsOnTheNextRowAfterAFullRow) {
  at(2, 81);
  script("ab<Enter>");
  EXPECT_EQ(readLine(console), "ab");
  EXPECT_EQ(row(2), hashes(80));
  EXPECT_EQ(row(3), "ab" + hashes(78));
}

// With a one-row viewport the start of a long line scrolls away; the rest stays editable and
// nothing is written outside the screen.
TEST_F(LineEditorScreen, StartScrolledAwayIsNotDrawn) {
  setViewport(console, 10, 10);
  at(10, 1);
  // The 81st x scrolls the first 80 away. The y replaces the first x in the returned line only,
  // while z is drawn after the 20 left on row 10, and the scrolled-in row is blank beyond it.
  script(std::string(100, 'x') + "<Home>y<End>z<Enter>");
  EXPECT_EQ(readLine(console), "y" + std::string(99, 'x') + "z");
  EXPECT_EQ(row(9), hashes(80));
  EXPECT_EQ(row(10), std::string(20, 'x') + "z" + std::string(59, ' '));
  EXPECT_EQ(row(11), hashes(80));
}

}  // namespace
