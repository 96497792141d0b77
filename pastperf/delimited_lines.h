#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The comma-delimited text the past-performance file is written in: one record a line, fields
// parted by commas, a field in double quotes where it is a string (a double quote in it
// doubled), lines ending in CR LF or LF alone, the last one perhaps without an end.

// The file's lines without their ends, or the refusal of its bytes naming the line: NUL bytes
// and control characters other than the lines' ends are refused, as is an empty file.
struct FileLines {
  std::vector<std::string_view> lines;
  std::string refusal;  // empty: read
};
FileLines splitFileLines(std::string_view bytes);

// The fields of one line, quotes taken off, into `fields` (emptied first). At most `kept`
// fields are stored; the count of them all is returned through `count`, so that a line of a
// million commas costs no memory. Gives the refusal ("field 7: ...") or the empty text.
std::string splitFields(std::string_view line, std::size_t kept, std::vector<std::string>& fields,
                        std::size_t& count);
