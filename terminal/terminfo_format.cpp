#include "terminal/terminfo_format.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// What the stack holds: a number, or a text (%s of a string parameter; only %l reads one).
struct Value {
  int32_t number = 0;
  std::string text;
  bool isText = false;
};

// Wider fields than any terminal needs are cut to this.
constexpr int widestField = 255;
constexpr size_t deepestStack = 64;

struct Formatter {
  std::string_view text;
  size_t at = 0;
  std::array<int32_t, 9> parameters{};
  std::array<int32_t, 52> variables{};  // %Pa..%Pz, then %PA..%PZ
  std::vector<Value> stack;
  std::string out;
  bool incremented = false;  // %i counts from 1 once only
  bool termcapStack = false;

  bool more() const { return at < text.size(); }
  char next() { return more() ? text[at++] : '\0'; }
  void push(int32_t number) {
    if (stack.size() < deepestStack) stack.push_back(Value{number, {}, false});
  }
  Value popValue() {
    if (stack.empty()) return Value{};
    Value top = std::move(stack.back());
    stack.pop_back();
    return top;
  }
  int32_t pop() { return popValue().number; }
};

// Sums that overflow wrap around, as the C library's do in practice, instead of being undefined.
int32_t wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

int32_t arithmetic(char operation, int32_t x, int32_t y) {
  switch (operation) {
    case '+':
      return wrap(int64_t{x} + y);
    case '-':
      return wrap(int64_t{x} - y);
    case '*':
      return wrap(int64_t{x} * y);
    case '/':
      return y == 0 ? 0 : wrap(int64_t{x} / y);
    case 'm':
      return y == 0 ? 0 : wrap(int64_t{x} % y);
    case '&':
      return x & y;
    case '|':
      return x | y;
    case '^':
      return x ^ y;
    case '=':
      return x == y;
    case '>':
      return x > y;
    case '<':
      return x < y;
    case 'A':
      return x && y;
    case 'O':
      return x || y;
    default:
      return 0;
  }
}

bool isBinary(char c) {
  return std::string_view("+-*/m&|^=><AO").find(c) != std::string_view::npos;
}

// Skips to the %e or %; that ends the part the condition did not choose, minding nested
// conditions; with `toElse` a %e of this level stops the skipping too.
void skipPart(Formatter& f, bool toElse) {
  int depth = 0;
  while (f.more()) {
    if (f.next() != '%') continue;
    char c = f.next();
    if (c == '?') {
      ++depth;
    } else if (c == ';') {
      if (depth-- == 0) return;
    } else if (c == 'e' && toElse && depth == 0) {
      return;
    }
  }
}

// %[[:]flags][width[.precision]][doxXs], the % already read and `c` the next character.
void printNumber(Formatter& f, char c) {
  std::string flags;
  if (c == ':') c = f.next();
  while (c == '-' || c == '+' || c == '#' || c == ' ') {
    flags += c;
    c = f.next();
  }
  std::string zero;  // a width written with a leading 0 pads with zeros
  if (c == '0') zero = "0";
  int width = 0;
  for (; c >= '0' && c <= '9'; c = f.next()) width = std::min(width * 10 + (c - '0'), widestField);
  int precision = -1;
  if (c == '.') {
    precision = 0;
    for (c = f.next(); c >= '0' && c <= '9'; c = f.next()) {
      precision = std::min(precision * 10 + (c - '0'), widestField);
    }
  }
  if (std::string_view("doxX").find(c) == std::string_view::npos || c == '\0') {
    if (c == 's') f.out += f.popValue().text;
    return;
  }
  std::string format = "%" + flags + zero + (width ? std::to_string(width) : "") +
                       (precision >= 0 ? "." + std::to_string(precision) : "") + c;
  char field[2 * widestField + 16];
  std::snprintf(field, sizeof field, format.c_str(), f.pop());
  f.out += field;
}

// One % operation, the % already read.
void operate(Formatter& f) {
  char c = f.next();
  switch (c) {
    case '%':
      f.out += '%';
      return;
    case 'c': {
      int32_t code = f.pop();
      f.out += static_cast<char>(code == 0 ? 0200 : code);  // a NUL would end the text
      return;
    }
    case 'p': {
      char n = f.next();
      if (n >= '1' && n <= '9') f.push(f.parameters[n - '1']);
      return;
    }
    case 'P':
    case 'g': {
      char name = f.next();
      int32_t* variable = nullptr;
      if (name >= 'a' && name <= 'z') variable = &f.variables[name - 'a'];
      if (name >= 'A' && name <= 'Z') variable = &f.variables[26 + (name - 'A')];
      if (variable == nullptr) return;
      if (c == 'P')
        *variable = f.pop();
      else
        f.push(*variable);
      return;
    }
    case '\'': {
      f.push(static_cast<unsigned char>(f.next()));
      if (f.more() && f.text[f.at] == '\'') ++f.at;
      return;
    }
    case '{': {
      int64_t number = 0;
      bool negative = f.more() && f.text[f.at] == '-';
      if (negative) ++f.at;
      for (char d; f.more() && (d = f.text[f.at]) >= '0' && d <= '9'; ++f.at) {
        number = std::min<int64_t>(number * 10 + (d - '0'), INT32_MAX);
      }
      if (f.more() && f.text[f.at] == '}') ++f.at;
      f.push(static_cast<int32_t>(negative ? -number : number));
      return;
    }
    case 'l':
      f.push(static_cast<int32_t>(f.popValue().text.size()));
      return;
    case '!':
      f.push(!f.pop());
      return;
    case '~':
      f.push(~f.pop());
      return;
    case 'i':
      if (f.incremented) return;
      f.incremented = true;
      f.parameters[0] = wrap(int64_t{f.parameters[0]} + 1);
      f.parameters[1] = wrap(int64_t{f.parameters[1]} + 1);
      // The termcap way, as the terminfo library has it: the stack's two bottom entries take
      // the counted parameters.
      for (size_t n = 0; f.termcapStack && n < 2 && n < f.stack.size(); ++n) {
        f.stack[n].number = f.parameters[n];
      }
      return;
    case '?':
    case ';':
      return;
    case 't':
      if (!f.pop()) skipPart(f, true);
      return;
    case 'e':
      skipPart(f, false);
      return;
    default:
      if (isBinary(c)) {
        int32_t y = f.pop();
        int32_t x = f.pop();
        f.push(arithmetic(c, x, y));
        return;
      }
      printNumber(f, c);
  }
}

// How many values a text without %p takes off the stack: its conversions.
size_t conversionCount(std::string_view text) {
  size_t count = 0;
  for (size_t at = text.find('%'); at != std::string_view::npos && at + 1 < text.size();
       at = text.find('%', at + 2)) {
    size_t end = at + 1;
    while (end < text.size() &&
           std::string_view(":-+# .0123456789").find(text[end]) != std::string_view::npos) {
      ++end;
    }
    if (end < text.size() && std::string_view("doxXcs").find(text[end]) != std::string_view::npos) {
      ++count;
    }
    if (end < text.size() && text[end] == '%') at = end - 1;  // %% is a percent sign
  }
  return count;
}

// A text written for termcap has no %p: it finds the parameters already on the stack, the
// first on top.
void pushForTermcap(Formatter& f) {
  if (f.text.find("%p") != std::string_view::npos) return;
  f.termcapStack = true;
  for (size_t n = std::min<size_t>(conversionCount(f.text), f.parameters.size()); n-- > 0;) {
    f.push(f.parameters[n]);
  }
}

}  // namespace

std::string formatCapability(std::string_view text, const std::array<int, 9>& parameters) {
  Formatter f;
  f.text = text;
  for (size_t n = 0; n < parameters.size(); ++n) f.parameters[n] = parameters[n];
  pushForTermcap(f);
  while (f.more()) {
    char c = f.next();
    if (c == '%') {
      operate(f);
    } else {
      f.out += c;
    }
  }
  return f.out;
}
