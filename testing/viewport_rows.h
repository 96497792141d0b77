#pragma once

// Expectations on screen rows, for tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "testing/scripted_terminal.h"

// A row's text starting at a column (1-based), as trimmedRow reads it.
inline std::string at(int column, std::string_view text) {
  return std::string(static_cast<size_t>(column - 1), ' ') + std::string(text);
}

// The viewport's rows 5 to 19 as they should read, trailing blanks removed; rows past the
// list are empty.
inline void expectViewport(const Screen& screen, const std::vector<std::string>& rows) {
  for (int row = 5; row <= 19; ++row) {
    std::size_t index = static_cast<std::size_t>(row - 5);
    EXPECT_EQ(trimmedRow(screen, row), index < rows.size() ? rows[index] : "") << "row " << row;
  }
}
