#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pastperf/file_records.h"

// What kind of text a field must hold to be read; a blank field is nothing of every kind,
// unless the field is needed.
enum class FieldKind : uint8_t {
  text,
  number,    // a decimal number, perhaps negative, perhaps padded with blanks
  whole,     // a whole number, not negative
  date,      // YYYYMMDD
  position,  // a place (a whole number) or the letters of a call missed
};

// A field the rules read: its number (or its first, for a block), how many blocks, its kind,
// whether a line without it is refused, and its name in a refusal.
struct FieldRead {
  int field;
  int blocks;
  FieldKind kind;
  bool needed;
  std::string_view name;
};

// Every field read, in the order of the file.
std::span<const FieldRead> fieldsRead();

// The day the file holds, or why it is not one: `refusal` names the line and the field
// ("line 3, field 316 (past race 1: yards): \"6F\" is not a number").
struct ReadDay {
  DayRecord day;
  std::string refusal;  // empty: read
};

ReadDay readPastPerformances(std::string_view bytes);
