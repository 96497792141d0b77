#pragma once

#include <functional>
#include <string_view>

class Console;
class Printer;
class ResultsFile;
struct RaceCard;

// Told of each race once it is rated, as its results table is shown.
using RaceRated = std::function<void(Console&, const RaceCard&)>;

// The whole program: title screens, race details, the race and horse loops, and the end. Each
// race's results go to `results` too. Returns once the run has ended (console.end() says how).
void runProgram(Console& console, Printer& printer, ResultsFile& results,
                const RaceRated& raceRated = {});

// The prompts of the questions that begin a race and a horse, and the one that ends a horse.
inline constexpr std::string_view raceNumberPrompt = "Race number being handicapped";
inline constexpr std::string_view horseNamePrompt = "Name of Horse";
inline constexpr std::string_view anotherHorsePrompt =
    "Do you want to rate another horse in today's race (y/n)";
