/*
 * Feeds typed lines to the three answer parsers and compares both the rejection and the value that
 * come back. A table row holds the line, the expected rejection and the expected value, and a loop
 * runs it under a trace that names the line. Together the rows fix where blanks are ignored, how
 * halves round, what type characters and & forms allow, and which rejection wins when a line
 * breaks more than one rule. A rejected line is expected to leave the value at zero or the text
 * empty.
 */
#include "console/answer_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct IntegerCase {
  std::string line;
  Rejection rejection;
  int16_t value;
};

struct RealCase {
  std::string line;
  Rejection rejection;
  float value;
};

struct TextCase {
  std::string line;
  Rejection rejection;
  std::string text;
};

// Stands for no rejection, so a row marked accepted with value 0 is a real answer of zero, such as
// an empty line gives.
constexpr Rejection accepted = Rejection::none;
constexpr Rejection plain = Rejection::plain;
constexpr Rejection overflow = Rejection::overflow;
constexpr Rejection mismatch = Rejection::typeMismatch;

// The table is taken by reference to an array, so n is deduced and a new row is covered without a
// count to update.
template <size_t n>
void expectIntegers(const IntegerCase (&cases)[n]) {
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE("line [" + c.line + "]");
    const IntegerAnswer answer = takeIntegerAnswer(c.line);
    EXPECT_EQ(answer.rejection, c.rejection);
    EXPECT_EQ(answer.value, c.value);
  }
}

template <size_t n>
void expectReals(const RealCase (&cases)[n]) {
  for (const RealCase& c : cases) {
    SCOPED_TRACE("line [" + c.line + "]");
    const RealAnswer answer = takeRealAnswer(c.line);
    EXPECT_EQ(answer.rejection, c.rejection);
    EXPECT_EQ(answer.value, c.value);
  }
}

// Blanks between digits are dropped, so "1 2" is 12 and "1 E 2" is 100. A lone sign or point
// counts as zero and an exponent without digits as no exponent, but an exponent with no number
// before it is rejected.
TEST(IntegerAnswer, TakesTheHandicappersLines) {
  const IntegerCase cases[] = {
      {"", accepted, 0},      {"   12  ", accepted, 12}, {"1 2", accepted, 12},
      {"2.5", accepted, 2},   {"3.5", accepted, 4},      {"-2.5", accepted, -2},
      {"&H10", accepted, 16}, {"12a", plain, 0},         {"x", plain, 0},
      {"40000", overflow, 0}, {"1.5%", mismatch, 0},     {"    ", accepted, 0},
      {"- 5", accepted, -5},  {"+7", accepted, 7},       {"-", accepted, 0},
      {".", accepted, 0},     {"1,2", plain, 0},         {"1.2.3", plain, 0},
      {"E5", plain, 0},       {"1E", accepted, 1},       {"1 E 2", accepted, 100},
      {"1d2", accepted, 100}, {"1e+2", accepted, 100},   {"15E-1", accepted, 2},
      {"1E2.5", plain, 0},    {"1E2E3", plain, 0},       {"+-5", plain, 0},
      {"007", accepted, 7},   {"-0", accepted, 0},       {"12 a", plain, 0},
  };
  expectIntegers(cases);
}

// Rounding works on the exact decimal value after the exponent is applied. 32767.5 ties towards
// the even 32768 and overflows, while -32768.5 ties towards the even -32768 and still fits. A huge
// exponent overflows only when there is a nonzero digit to scale.
TEST(IntegerAnswer, RoundsHalvesToEvenFromTheDigitsTyped) {
  const IntegerCase cases[] = {
      {"0.5", accepted, 0},
      {"1.5", accepted, 2},
      {"-3.5", accepted, -4},
      {"0.4999999", accepted, 0},
      {"-0.5", accepted, 0},
      // Only the digits decide: a double would read this as 2.5 and round down.
      {"2.50000000000000000001", accepted, 3},
      {"2.500000000000000000000", accepted, 2},
      {"0.000001", accepted, 0},
      {"1E-400", accepted, 0},
      {"25E-1", accepted, 2},
      {"32767", accepted, 32767},
      {"32767.4", accepted, 32767},
      {"32767.5", overflow, 0},
      {"-32768", accepted, -32768},
      {"-32768.5", accepted, -32768},
      {"-32768.51", overflow, 0},
      {"-32769", overflow, 0},
      {"1E5", overflow, 0},
      {"99999", overflow, 0},
      {"00000000000000000000000000012", accepted, 12},
      {"1E400", overflow, 0},
      {"1E99999999999999999999999", overflow, 0},
      {"0.000E99999", accepted, 0},
      {"&HFFFF", overflow, 0},
  };
  expectIntegers(cases);
}

// Values too small for a single, such as 1E-60, become zero and are not rejected. &O777 is 7 * 64
// + 7 * 8 + 7 = 511.
TEST(RealAnswer, TakesDecimalForms) {
  const RealCase cases[] = {
      {"46.2", accepted, 46.2f},
      {".5", accepted, 0.5f},
      {"1E2", accepted, 100.0f},
      {"1D2", accepted, 100.0f},
      {"1e-2", accepted, 0.01f},
      {"4 6.2", accepted, 46.2f},
      {"  -7.25  ", accepted, -7.25f},
      {"5.", accepted, 5.0f},
      {"", accepted, 0.0f},
      {"46.2.1", plain, 0},
      {"46,2", plain, 0},
      {"46.2s", plain, 0},
      {"-.", accepted, 0.0f},
      {".E1", plain, 0},
      {"1.5E", accepted, 1.5f},
      {"&O777", accepted, 511.0f},
      {"1E-60", accepted, 0.0f},
      {"-1E-60", accepted, 0.0f},
  };
  expectReals(cases);
}

// Above 2^24 neighbouring singles are 2 apart, so 16777217 is a tie and goes down to 16777216,
// while 16777219 goes up to 16777220, each time to the even mantissa.
TEST(RealAnswer, RoundsOnceToTheNearestSingle) {
  const float aboveOne = std::nextafter(1.0f, 2.0f);
  const RealCase cases[] = {
      {"16777217", accepted, 16777216.0f},
      {"16777219", accepted, 16777220.0f},
      {"0.1", accepted, 0.1f},
      {"1.000000059604644775390625", accepted, 1.0f},
      // Just above the midpoint between 1 and the next single; through a double it would
      // land on the midpoint and go down to 1.
      {"1.0000000596046447753906251", accepted, aboveOne},
      {"3.4028234E38", accepted, std::numeric_limits<float>::max()},
      {"1.4E-45", accepted, std::numeric_limits<float>::denorm_min()},
      {"&HFFFFFFFFFFFFFFFF", accepted, 18446744073709551615.0f},
  };
  expectReals(cases);
  // The comparison in expectReals treats -0.0 and 0.0 as equal, so the sign bit is checked here: a
  // typed -0 and a negative underflow both give positive zero.
  EXPECT_FALSE(std::signbit(takeRealAnswer("-0").value));
  EXPECT_FALSE(std::signbit(takeRealAnswer("-1E-60").value));
}

// 3.5E38 fits a double but not a single. The & row is 2^64, far below the largest single, yet it
// overflows, because & forms are held to 64 bits even for a real answer.
TEST(RealAnswer, RejectsMagnitudesBeyondSinglePrecisionAsOverflow) {
  const RealCase cases[] = {
      {"3.5E38", overflow, 0},
      {"-1D39", overflow, 0},
      {"1E308", overflow, 0},
      {"1E309", overflow, 0},
      {"1E99999999999999999999999", overflow, 0},
      {"&H10000000000000000", overflow, 0},
      {"0E99999", accepted, 0.0f},
  };
  expectReals(cases);
}

// With % or & a point or an exponent is a type mismatch, and % also turns a value outside 16 bits
// into a mismatch where the bare number would overflow. Anything after the type character is a
// plain rejection, and that wins over the mismatch, as "1.5%x" shows.
TEST(NumberAnswer, TypeCharactersFollowingTheNumber) {
  const IntegerCase cases[] = {
      {"12%", accepted, 12},    {"12&", accepted, 12},
      {"12!", accepted, 12},    {"12#", accepted, 12},
      {"2.5!", accepted, 2},    {"3.5#", accepted, 4},
      {"12 % ", accepted, 12},  {"-32768%", accepted, -32768},
      {"%", accepted, 0},       {"1.5%", mismatch, 0},
      {"1.%", mismatch, 0},     {"1E2%", mismatch, 0},
      {"1.5&", mismatch, 0},    {"1E2&", mismatch, 0},
      {"40000%", mismatch, 0},  {"32768%", mismatch, 0},
      {"-32769%", mismatch, 0}, {"40000&", overflow, 0},
      {"12%%", plain, 0},       {"12%3", plain, 0},
      {"12!x", plain, 0},       {"1.5%x", plain, 0},
      {"&H10%", accepted, 16},  {"&H8000%", mismatch, 0},
      {"&H10&", accepted, 16},  {"&H10 %", plain, 0},
      {"-&", accepted, 0},
  };
  expectIntegers(cases);
  // The type character rules do not depend on the kind of the answer.
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE("line [" + c.line + "]");
    const Rejection real = takeRealAnswer(c.line).rejection;
    // 40000& is too big for an integer answer but fine as a real one, so the expected overflow
    // becomes acceptance. An overflow row added to this table must stay within single range for
    // this to hold.
    EXPECT_EQ(real, c.rejection == overflow ? accepted : c.rejection);
  }
}

// Blanks around an & form are ignored, but blanks inside it, a sign or a point reject the line.
// Without H the digits are octal, so &17 is 15 and &18 fails on its 8. After &H an E is a digit,
// making &HE2 226.
TEST(NumberAnswer, HexadecimalAndOctalForms) {
  const IntegerCase cases[] = {
      {"&H10", accepted, 16},
      {"  &hff  ", accepted, 255},
      {"&H7FFF", accepted, 32767},
      {"&HE2", accepted, 226},
      {"&O17", accepted, 15},
      {"&o17", accepted, 15},
      {"&17", accepted, 15},
      {"&H", accepted, 0},
      {"&", accepted, 0},
      {"&O", accepted, 0},
      {"&18", plain, 0},
      {"&O8", plain, 0},
      {"&H1G", plain, 0},
      {"&H 10", plain, 0},
      {"&H1 0", plain, 0},
      {"& H10", plain, 0},
      {"-&H10", plain, 0},
      {"&H1.5", plain, 0},
      {"&H10000", overflow, 0},
      {"&HFFFFFFFFFFFFFFFFF", overflow, 0},
      {"&O2000000000000000000000", overflow, 0},
  };
  expectIntegers(cases);
}

// A quote opens a quoted answer only as the first nonblank character; commas and blanks inside are
// then kept, and the closing quote may be missing. Only blanks may follow a closing quote.
// Elsewhere a quote is an ordinary character, and an unquoted comma rejects the line.
TEST(TextAnswer, TakesQuotedAndPlainAnswers) {
  const TextCase cases[] = {
      {"", accepted, ""},
      {"     ", accepted, ""},
      {"  Secretariat   ", accepted, "Secretariat"},
      {"Mixed Case Name", accepted, "Mixed Case Name"},
      {"Belmont, Park", plain, ""},
      {"Belmont,", plain, ""},
      {",", plain, ""},
      {"\"Belmont, Park\"", accepted, "Belmont, Park"},
      {"   \"  padded, too  \"   ", accepted, "  padded, too  "},
      {"\"never closed, ", accepted, "never closed, "},
      {"\"\"", accepted, ""},
      {"\"", accepted, ""},
      {"\"ab\"c", plain, ""},
      {"\"ab\",c", plain, ""},
      {"\"ab\" \"c\"", plain, ""},
      {"O\"Brien", accepted, "O\"Brien"},
      {"x \"quoted\"", accepted, "x \"quoted\""},
      {"\x01 \xDB\xFF ", accepted, "\x01 \xDB\xFF"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE("line [" + c.line + "]");
    const TextAnswer answer = takeTextAnswer(c.line);
    EXPECT_EQ(answer.rejection, c.rejection);
    EXPECT_EQ(answer.text, c.text);
  }
}

// A plain rejection has the same empty message as no rejection, so the message alone cannot tell
// whether a line was taken.
TEST(RejectionMessage, NamesOnlyOverflowAndTypeMismatch) {
  EXPECT_EQ(rejectionMessage(Rejection::none), "");
  EXPECT_EQ(rejectionMessage(Rejection::plain), "");
  EXPECT_EQ(rejectionMessage(Rejection::overflow), "Overflow");
  EXPECT_EQ(rejectionMessage(Rejection::typeMismatch), "Type mismatch");
}

}  // namespace
