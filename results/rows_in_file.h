#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Where a race's rows stand in the bytes of a results file, judged by what the file holds, not
// by where its end is: the rows are looked for as lines of text, whatever their line ends (a
// spreadsheet may save the file with bare line feeds, or without the last line end).

// The bytes of one whole stretch of lines in the file.
struct RowsSpan {
  uint64_t start = 0;
  uint64_t end = 0;  // past the last row's line end, or the file's end
  friend bool operator==(const RowsSpan&, const RowsSpan&) = default;
};

// The first place at or after `noted` (the file's size when the rows were written, as noted
// then) where the lines of `rows` follow one another whole. The search begins a line earlier for
// each line before `noted`, as a file saved again with bare line feeds is that much shorter.
std::optional<RowsSpan> findRows(std::string_view file, uint64_t noted, std::string_view rows);

// The lines from the one holding `noted` on that begin as the first of `rows` does, up to its
// race number: rows of the same race, written earlier.
std::optional<RowsSpan> raceRowsAt(std::string_view file, uint64_t noted, std::string_view rows);

// Whether the bytes after `noted` are what is left of a write of ours that stopped part-way (a
// power loss): the start of what it wrote (a line end, the header, the rows), zero bytes, or the
// one then the other. `header` is the header line with its line end.
bool isTornWrite(std::string_view file, uint64_t noted, std::string_view header,
                 std::string_view rows);
