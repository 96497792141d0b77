/*
 * Turns a Spot into readable text by using its enum value as an index into a constant table, so
 * the table must list the names in the enum's order.
 */
#include "tests/monkey/spot.h"

#include <array>

namespace {

// By Spot.
constexpr std::array<std::string_view, spotCount> names = {
    "unknown",
    "track",
    "date",
    "race number",
    "race length",
    "horse name",
    "another horse",
    "hard copy",
    "another race on the card",
    "form question 1",
    "form question 2",
    "form question 3",
    "form question 4",
    "form question 5",
    "form question 6",
    "form question 7",
    "form question 8",
    "form question 9",
    "form question 10",
    "form question 11",
    "form question 12",
    "form question 13",
    "form question 14",
    "form question 15",
    "form question 16",
    "form question 17",
    "form question 18",
    "form question 19",
    "form question 20",
    "form question 21",
    "form question 22",
    "form question 23",
    "past race length",
    "4-furlong time",
    "second call time",
    "4-furlong lengths",
    "second call lengths",
    "another past race",
    "within 2 lengths",
    "within 5 lengths",
    "title screen",
    "Big Win screen",
    "Improving Horse screen",
    "no-form dismissal",
    "class-drop dismissal",
    "Declining Horse dismissal",
    "dirt re-check",
    "no more races for the horse",
    "race card full",
    "horse recorded",
    "horse recorded without early speed",
    "error report",
    "short race refused",
    "long race refused",
    "ability points shown",
    "results shown",
};

}  // namespace

// Spot::form1 has the value 9 and so gives the tenth entry, "form question 1". Spot::count is one
// past the end and must not be passed, as the index is unchecked. A Spot added without its name
// still compiles: later names shift by one and the last entry is left empty. The view returned
// points at a string literal, so it stays valid.
std::string_view spotName(Spot spot) { return names[static_cast<int>(spot)]; }
