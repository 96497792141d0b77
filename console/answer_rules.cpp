#include "console/answer_rules.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr char blank = ' ';
constexpr int endOfLine = -1;

// Beyond these decimal scales the value is surely infinite or zero in any real type, so the
// exponent typed is clamped to keep the arithmetic small.
constexpr long hugeScale = 400;
constexpr long exponentLimit = 100000;

struct Scanner {
  std::string_view line;
  size_t at = 0;
};

int peek(const Scanner& scanner) {
  if (scanner.at >= scanner.line.size()) return endOfLine;
  return static_cast<unsigned char>(scanner.line[scanner.at]);
}

void skipBlanks(Scanner& scanner) {
  while (peek(scanner) == blank) ++scanner.at;
}

// Blanks inside a decimal number are ignored, so it is read through this.
int peekPastBlanks(Scanner& scanner) {
  skipBlanks(scanner);
  return peek(scanner);
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }

int digitValue(int c, int base) {
  int value = base;
  if (isDigit(c)) value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// A number as typed, before it becomes a value of either kind: 0.digits times ten to the scale.
struct TypedNumber {
  bool wellFormed = true;
  bool negative = false;
  std::string digits;  // significant digits, without leading zeros; empty for zero
  long scale = 0;
  bool fractionOrExponent = false;  // a decimal point or an exponent was typed
  bool tooLarge = false;            // a hexadecimal or octal value beyond 64 bits
  int typeCharacter = 0;
};

// Digits with at most one decimal point; tells whether any digit was read.
bool readMantissa(Scanner& scanner, TypedNumber& number) {
  bool sawDigit = false;
  bool sawPoint = false;
  for (int c = peekPastBlanks(scanner);; c = peekPastBlanks(scanner)) {
    if (isDigit(c)) {
      sawDigit = true;
      if (!number.digits.empty() || c != '0') number.digits.push_back(static_cast<char>(c));
      if (!sawPoint && !number.digits.empty()) ++number.scale;
      if (sawPoint && number.digits.empty()) --number.scale;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
      number.fractionOrExponent = true;
    } else {
      return sawDigit;
    }
    ++scanner.at;
  }
}

bool isExponentLetter(int c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

void readExponent(Scanner& scanner, TypedNumber& number) {
  if (!isExponentLetter(peekPastBlanks(scanner))) return;
  ++scanner.at;
  number.fractionOrExponent = true;
  bool negative = false;
  int c = peekPastBlanks(scanner);
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++scanner.at;
  }
  long exponent = 0;
  for (c = peekPastBlanks(scanner); isDigit(c); c = peekPastBlanks(scanner)) {
    exponent = std::min(exponent * 10 + (c - '0'), exponentLimit);
    ++scanner.at;
  }
  number.scale += negative ? -exponent : exponent;
}

TypedNumber readDecimal(Scanner& scanner) {
  TypedNumber number;
  int c = peekPastBlanks(scanner);
  if (c == '+' || c == '-') {
    number.negative = c == '-';
    ++scanner.at;
  }
  // An exponent belongs to digits; "E5" alone is a word, not a number.
  if (readMantissa(scanner, number)) readExponent(scanner, number);
  if (number.digits.empty()) number.scale = 0;  // zero, whatever its exponent
  return number;
}

// "&H" hexadecimal, "&O" or "&" octal; blanks end these numbers.
TypedNumber readRadix(Scanner& scanner) {
  TypedNumber number;
  ++scanner.at;
  int base = 8;
  int c = peek(scanner);
  if (c == 'H' || c == 'h') base = 16;
  if (base == 16 || c == 'O' || c == 'o') ++scanner.at;
  const auto radixBase = static_cast<uint64_t>(base);
  uint64_t value = 0;
  for (int digit = digitValue(peek(scanner), base); digit >= 0;
       digit = digitValue(peek(scanner), base)) {
    const auto digitAmount = static_cast<uint64_t>(digit);
    if (value > (std::numeric_limits<uint64_t>::max() - digitAmount) / radixBase) {
      number.tooLarge = true;
    }
    if (!number.tooLarge) value = value * radixBase + digitAmount;
    ++scanner.at;
  }
  if (value != 0 && !number.tooLarge) number.digits = std::to_string(value);
  number.scale = static_cast<long>(number.digits.size());
  return number;
}

bool isTypeCharacter(int c) { return c == '%' || c == '&' || c == '!' || c == '#'; }

TypedNumber readNumber(std::string_view line) {
  Scanner scanner{line};
  skipBlanks(scanner);
  const bool radix = peek(scanner) == '&';
  TypedNumber number = radix ? readRadix(scanner) : readDecimal(scanner);
  const int c = radix ? peek(scanner) : peekPastBlanks(scanner);
  if (isTypeCharacter(c)) {
    number.typeCharacter = c;
    ++scanner.at;
  }
  skipBlanks(scanner);
  number.wellFormed = scanner.at == line.size();
  return number;
}

// The magnitude rounded to the nearest whole number, halves to even, taken exactly from the
// digits; nothing when it has more than five digits.
std::optional<long> roundedMagnitude(const TypedNumber& number) {
  if (number.tooLarge || number.scale > 5) return std::nullopt;
  const std::string& digits = number.digits;
  const size_t wholeDigits = number.scale > 0 ? static_cast<size_t>(number.scale) : 0;
  long whole = 0;
  for (size_t i = 0; i < wholeDigits; ++i) {
    whole = whole * 10 + (i < digits.size() ? digits[i] - '0' : 0);
  }
  if (number.scale < 0 || wholeDigits >= digits.size()) return whole;
  const char first = digits[wholeDigits];
  const bool moreAfterHalf = digits.find_first_not_of('0', wholeDigits + 1) != std::string::npos;
  const bool up = first > '5' || (first == '5' && (moreAfterHalf || whole % 2 != 0));
  return up ? whole + 1 : whole;
}

std::optional<int16_t> asInteger(const TypedNumber& number) {
  const std::optional<long> magnitude = roundedMagnitude(number);
  if (!magnitude) return std::nullopt;
  const long value = number.negative ? -*magnitude : *magnitude;
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int16_t>(value);
}

// The nearest 32-bit real, read straight from the digits so that it is rounded only once.
std::optional<float> asReal(const TypedNumber& number) {
  if (number.tooLarge || number.scale > hugeScale) return std::nullopt;
  if (number.digits.empty() || number.scale < -hugeScale) return 0.0f;
  const std::string text =
      number.digits + "e" + std::to_string(number.scale - static_cast<long>(number.digits.size()));
  // strtof, not from_chars: the C library already holds it, where from_chars would bring the
  // maths library in at every start. Numbers are read in the C locale (only LC_CTYPE is set).
  errno = 0;
  float value = std::strtof(text.c_str(), nullptr);
  if (errno == ERANGE && (value == 0.0f || std::isinf(value))) {
    if (number.scale > 0) return std::nullopt;
    return 0.0f;
  }
  return number.negative ? -value : value;
}

// Rejections that do not depend on the kind of the answer: the form of the line, then the type
// character.
Rejection formRejection(const TypedNumber& number) {
  if (!number.wellFormed) return Rejection::plain;
  const bool whole = !number.fractionOrExponent;
  if (number.typeCharacter == '&' && !whole) return Rejection::typeMismatch;
  if (number.typeCharacter == '%' && (!whole || !asInteger(number))) {
    return Rejection::typeMismatch;
  }
  return Rejection::none;
}

TextAnswer quotedText(std::string_view rest) {
  const size_t close = rest.find('"');
  if (close == std::string_view::npos) return {Rejection::none, std::string(rest)};
  if (rest.find_first_not_of(blank, close + 1) != std::string_view::npos) {
    return {Rejection::plain, {}};
  }
  return {Rejection::none, std::string(rest.substr(0, close))};
}

TextAnswer plainText(std::string_view rest) {
  if (rest.find(',') != std::string_view::npos) return {Rejection::plain, {}};
  const size_t last = rest.find_last_not_of(blank);
  return {Rejection::none, std::string(rest.substr(0, last + 1))};
}

// A number of either kind: the line's form first, then the value `convert` makes of it, if any.
template <typename Answer, typename Convert>
Answer takeNumberAnswer(std::string_view line, Convert convert) {
  const TypedNumber number = readNumber(line);
  const Rejection rejection = formRejection(number);
  if (rejection != Rejection::none) return {rejection, 0};
  const auto value = convert(number);
  if (!value) return {Rejection::overflow, 0};
  return {Rejection::none, *value};
}

}  // namespace

TextAnswer takeTextAnswer(std::string_view line) {
  const size_t start = line.find_first_not_of(blank);
  if (start == std::string_view::npos) return {};
  const std::string_view rest = line.substr(start);
  if (rest.front() == '"') return quotedText(rest.substr(1));
  return plainText(rest);
}

IntegerAnswer takeIntegerAnswer(std::string_view line) {
  return takeNumberAnswer<IntegerAnswer>(line, asInteger);
}

RealAnswer takeRealAnswer(std::string_view line) {
  return takeNumberAnswer<RealAnswer>(line, asReal);
}

bool isYes(std::string_view answer) { return answer == "y" || answer == "Y"; }

bool isNo(std::string_view answer) { return answer == "n" || answer == "N"; }

std::string_view rejectionMessage(Rejection rejection) {
  constexpr std::array<std::string_view, 4> messages = {"", "", "Overflow", "Type mismatch"};
  return messages[static_cast<size_t>(rejection)];
}
