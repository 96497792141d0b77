#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "card/form_result.h"

class Console;

inline constexpr std::string_view qualified = " Q";
inline constexpr std::string_view unconfirmed = " U";
inline constexpr std::string_view notQualified = "NQ";

// The surfaces by the numbers the user answers; any other number is neither.
constexpr int16_t dirt = 1;
constexpr int16_t turf = 2;

// The working state of one horse's form interview; a fresh one for every horse.
struct FormInterview {
  std::string name;
  int16_t horse = 0;  // the horse's number in the race, from 1
  FormRating rating;  // empty until the tree sets it
  int16_t formPoints = 0;
  bool bigWin = false;
  int16_t surfaceToday = 0;
  int16_t surfaceLast = 0;
  // The answer about the spacing of the last two races; empty while not yet answered, so an
  // empty answer leaves it unanswered.
  std::string spacingAnswer;
  // Set once the last-race questions have been offered again for the recent dirt race.
  bool dirtRecheck = false;
  // The questions in the order they were asked: the path the horse took through the tree.
  std::vector<int16_t> questionsAsked;
};

// Runs the whole interview of the horse of this name, the `number`th of its race, and hands back
// its final state.
FormInterview interviewHorse(Console& console, std::string_view name, int16_t number);
FormResult resultOf(const FormInterview& interview);
