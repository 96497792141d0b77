#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "pastperf/file_fields.h"

// A line of a past-performance file for the tests: every one of its fields blank until a test
// sets it, strings in double quotes and numbers bare, as the file writes them.

// One field as it stands in the line.
struct LineField {
  int number;
  std::string raw;
};

// A string field: "T".
inline LineField quoted(int number, std::string_view value) {
  return {number, "\"" + std::string(value) + "\""};
}
// A number, a date or anything else, as it stands: 1320, 20251228.
inline LineField bare(int number, std::string_view value) { return {number, std::string(value)}; }

class PastPerformanceLine {
 public:
  PastPerformanceLine() : fields_(fieldsPerLine) {}

  PastPerformanceLine& set(const LineField& field) {
    fields_.at(field.number - 1) = field.raw;
    return *this;
  }
  PastPerformanceLine& set(std::initializer_list<LineField> fields) {
    for (const LineField& field : fields) set(field);
    return *this;
  }
  PastPerformanceLine& set(const std::vector<LineField>& fields) {
    for (const LineField& field : fields) set(field);
    return *this;
  }

  // The fields parted by commas, without a line end.
  std::string text() const {
    std::string line;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (i > 0) line += ',';
      line += fields_[i];
    }
    return line;
  }

 private:
  std::vector<std::string> fields_;
};

// A horse in a race at AQU on 2025-12-28, over 6 furlongs of dirt, with no past race.
inline PastPerformanceLine entryLine(int race, std::string_view name) {
  PastPerformanceLine line;
  line.set({quoted(field::track, "AQU"), bare(field::date, "20251228"),
            bare(field::raceNumber, std::to_string(race)), bare(field::distanceYards, "1320"),
            quoted(field::surface, "D"), quoted(field::horseName, name)});
  return line;
}

// The lines as a file, each ended by CR LF.
inline std::string pastPerformanceFile(const std::vector<PastPerformanceLine>& lines) {
  std::string file;
  for (const PastPerformanceLine& line : lines) file += line.text() + "\r\n";
  return file;
}
