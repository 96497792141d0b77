#pragma once

#include <string_view>

class Console;
class Printer;
class ResultsFile;

// The whole program: title screens, race details, the race and horse loops, and the end. Each
// race's results go to `results` too.
[[noreturn]] void runProgram(Console& console, Printer& printer, ResultsFile& results);

// The prompts of the questions that begin a race and a horse, and the one that ends a horse.
inline constexpr std::string_view raceNumberPrompt = "Race number being handicapped";
inline constexpr std::string_view horseNamePrompt = "Name of Horse";
inline constexpr std::string_view anotherHorsePrompt =
    "Do you want to rate another horse in today's race (y/n)";
