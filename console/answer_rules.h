#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a typed line is taken as an answer, apart from any screen.

// Why a line was not taken. A rejection with a message shows it before "Redo from start".
enum class Rejection { none, plain, overflow, typeMismatch };

struct TextAnswer {
  Rejection rejection = Rejection::none;
  std::string text;
};

struct IntegerAnswer {
  Rejection rejection = Rejection::none;
  int16_t value = 0;
};

struct RealAnswer {
  Rejection rejection = Rejection::none;
  float value = 0;
};

TextAnswer takeTextAnswer(std::string_view line);
IntegerAnswer takeIntegerAnswer(std::string_view line);
RealAnswer takeRealAnswer(std::string_view line);

// The answers to a (y/n) question: only Y or y is yes, only N or n is no.
bool isYes(std::string_view answer);
bool isNo(std::string_view answer);

// The message shown for a rejection ("Overflow", "Type mismatch"), or empty.
std::string_view rejectionMessage(Rejection rejection);
