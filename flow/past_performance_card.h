#pragma once

#include <string>

// The card of a day's past-performance file as a listing (the layout --answers writes, which
// --card reads), made by running the program headless with the file's answers in place of the
// keyboard: nothing drawn, no journal, nothing printed, no results written. Each answer comes
// after comments saying what of the file gave it; the first comment names the file and its day.
//
// `races` is the --race LIST ("3", "1,4-6"; empty: every race), kept in the file's order. A
// horse the interview keeps in on form but with no past race the method can rate is left out
// (each race is run once to learn which), and so is a race left with no horse and every horse
// past the card's 15: named in a comment of the listing and in `leftOut`.
struct PastPerformanceCard {
  std::string listing;
  std::string leftOut;  // one line for standard error; empty: every horse is in
  std::string refusal;  // empty: made; else the one line that says why not
};

PastPerformanceCard makePastPerformanceCard(const std::string& path, const std::string& races);
