#pragma once

#include <string>
#include <string_view>

// The keeping of the card's journal stopped part-way (a full disk): said at once on the
// terminal's status line, the screen's last row; the cursor, the question and the answer being
// typed stay as they are.
std::string keepingStoppedLine(std::string_view why);

// What Ctrl+C on the notice of a terminal too small would leave of the card typed so far: kept
// in the journal for --resume, or lost where no journal can be kept.
inline constexpr std::string_view cardKeptText =
    "the card so far is kept, and gallopometer --resume takes it up";
inline constexpr std::string_view cardLostText =
    "no journal is kept, so the card so far would be lost";
