#pragma once

// Whole runs of the program that add their races to a results file in memory: the day's card of
// two races, and the rows each race adds.

#include <optional>
#include <string>

#include "testing/memory_append_file.h"
#include "testing/program/journal_session.h"

inline const std::string header =
    "track,date,race,distance,horse,ability_1,ability_2,early_speed,form_points,form_rating\r\n";

struct ResultsRun : JournalRun {
  explicit ResultsRun(MemoryJournalFolder& folder, MemoryAppendFile& file) : JournalRun(folder) {
    results = ResultsTarget{&file, "day.csv"};
  }

  // Race 3 at 5 1/2 furlongs: Dobbin dismissed, "Sm\x82, Jr" rated on one race. Answers with
  // a comma are typed between double quotes.
  // Up to the hard-copy question; answered when `hardCopy` is given.
  void firstRace(std::optional<std::string> hardCopy = "n") {
    terminal.anyKeyLater();
    terminal.answersLater({"=Aqueduct", "\"Jan 5, 2027\"", "3", "3"});
    terminal.answersLater({"Dobbin", "y", "1", "1", "n", "n", "n", "n", "n", "n", "n"});
    terminal.anyKeyLater();
    terminal.answersLater({"y"});
    terminal.answersLater({"\"Sm\x82, Jr\"", "n", "n", "4", "46.2", "70.1", "3", "1", "n", "y"});
    terminal.anyKeyLater();
    terminal.answersLater({"n"});
    if (hardCopy) terminal.answersLater({*hardCopy});
  }
  // Race 4 at a mile and 70 yards: one horse.
  void secondRace() {
    terminal.answersLater({"y", "4", "8", "Silver", "n", "n", "4", "46.2", "70.1", "3", "1", "n"});
    terminal.anyKeyLater();
    terminal.answersLater({"n", "n"});
  }
  // Both races, then the end of the day.
  void wholeDay() {
    firstRace();
    secondRace();
    terminal.answersLater({"n"});
  }
};

inline const std::string firstRaceRows =
    "'=Aqueduct,\"Jan 5, 2027\",3,3,Dobbin,0,0,0,0,NQ\r\n"
    "'=Aqueduct,\"Jan 5, 2027\",3,3,\"Sm\xC3\xA9, Jr\",22,0,6,0,U\r\n";
inline const std::string secondRaceRows = "'=Aqueduct,\"Jan 5, 2027\",4,8,Silver,22,0,0,0,U\r\n";
inline const std::string wholeDay = header + firstRaceRows + secondRaceRows;
