#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "card/race_card.h"

// The results table of a race as spreadsheet rows (RFC 4180: commas, CR LF line ends, quotes
// where a field needs them), text in UTF-8.

// The columns' names in order: "track", "date", ..., "form_rating".
std::vector<std::string_view> resultsCsvColumnNames();
// "track,date,race,distance,horse,ability_1,ability_2,early_speed,form_points,form_rating"
std::string resultsCsvHeader();
// One row per horse, in the table's order.
std::string resultsCsvRows(const RaceCard& card);
// A text field from code page 437 bytes: in Unicode, kept from running as a formula with a
// leading "'", and quoted when it holds a comma, a double quote or a line end.
std::string csvTextField(std::string_view cp437Text);
