/*
 * Calls the parser with whole command lines and compares the fields or the exact error text, then
 * looks for fixed pieces in the help and version texts. The larger tests keep their cases in
 * tables read by one loop, so another refusal is one more row. The wording of the messages is part
 * of what is checked: changing a text in the parser means changing its row here.
 */
#include "flow/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one command line should give. csv comes last and has a default, so rows without a results
// file can leave it out.
struct Case {
  std::vector<std::string_view> arguments;
  bool resume;
  int back;
  std::string error;
  std::string csv = {};
};

TEST(CommandLine, OptionsAndTheirRefusals) {
  // Rows with an empty error are accepted lines; the others also pin which refusal wins. For
  // --answers=2 --discard both options want to stand alone, and the message names --answers
  // because that test comes first. 99999999999 does not fit an int and gets the same message as a
  // value that is no number.
  const Case cases[] = {
      {{}, false, 0, ""},
      {{"--resume"}, true, 0, ""},
      {{"--resume", "--back", "3"}, true, 3, ""},
      {{"--back=2", "--resume"}, true, 2, ""},
      {{"--resume", "--"}, true, 0, ""},
      {{"--resume", "--back"}, true, 0, "option '--back' requires an argument"},
      {{"--resume", "--back", "-1"}, true, 0, "invalid number of answers for --back: '-1'"},
      {{"--resume", "--back=x"}, true, 0, "invalid number of answers for --back: 'x'"},
      {{"--resume", "--back", "99999999999"},
       true,
       0,
       "invalid number of answers for --back: '99999999999'"},
      {{"--back", "1"}, false, 1, "option '--back' needs '--resume'"},
      {{"--answers", "--csv", "a.csv"},
       false,
       0,
       "option '--answers' must be given alone",
       "a.csv"},
      {{"--resum"}, false, 0, "unrecognized option '--resum'"},
      {{"-r"}, false, 0, "unrecognized option '-r'"},
      {{"card.txt"}, false, 0, "extra operand 'card.txt'"},
      {{"--", "--resume"}, false, 0, "extra operand '--resume'"},
      {{"--resume=yes"}, false, 0, "option '--resume' doesn't allow an argument"},
      {{"--csv", "day.csv"}, false, 0, "", "day.csv"},
      {{"--csv=-x.csv", "--resume"}, true, 0, "", "-x.csv"},
      {{"--csv"}, false, 0, "option '--csv' requires an argument"},
      {{"--csv="}, false, 0, "option '--csv' needs a file name"},
      {{"--print"}, false, 0, "option '--print' needs '--batch'"},
      {{"--card", "c.txt", "--print"}, false, 0, "option '--print' needs '--batch'"},
      {{"--answers", "--print"}, false, 0, "option '--answers' must be given alone"},
      {{"--print=yes"}, false, 0, "option '--print' doesn't allow an argument"},
      {{"--answers=0"}, false, 0, "invalid card number for --answers: '0'"},
      {{"--answers="}, false, 0, "invalid card number for --answers: ''"},
      {{"--answers", "2"}, false, 0, "extra operand '2'"},
      {{"--cards", "--resume"}, true, 0, "option '--cards' must be given alone"},
      {{"--discard", "--cards"}, false, 0, "option '--cards' must be given alone"},
      {{"--discard", "--csv=a.csv"}, false, 0, "option '--discard' must be given alone", "a.csv"},
      {{"--answers=2", "--discard"}, false, 0, "option '--answers' must be given alone"},
      {{"--discard=1"}, false, 0, "option '--discard' doesn't allow an argument"},
  };
  for (const Case& c : cases) {
    CommandLine line = parseCommandLine(c.arguments);
    std::string shown;
    for (std::string_view argument : c.arguments) shown += std::string(argument) + " ";
    EXPECT_EQ(line.error, c.error) << shown;
    // After an error the other fields are not compared, so in those rows they only describe the
    // line: --answers --csv a.csv lists a.csv, which nothing here checks.
    if (!c.error.empty()) continue;
    EXPECT_EQ(line.resume, c.resume) << shown;
    EXPECT_EQ(line.back, c.back) << shown;
    EXPECT_EQ(line.csv, c.csv) << shown;
  }
}

// A batch prints its hard copies only when asked; a terminal run prints as it always did.
TEST(CommandLine, PrintGoesWithABatchAlone) {
  CommandLine batch = parseCommandLine({"--card", "c.txt", "--batch", "--print"});
  EXPECT_EQ(batch.error, "");
  EXPECT_TRUE(batch.print);
  EXPECT_FALSE(parseCommandLine({"--card", "c.txt", "--batch"}).print);
}

// The cards kept: listed, one listed by its number, the one taken up discarded.
TEST(CommandLine, TheCardsOptions) {
  CommandLine numbered = parseCommandLine({"--answers=12"});
  EXPECT_EQ(numbered.error, "");
  EXPECT_TRUE(numbered.answers);
  EXPECT_EQ(numbered.answersCard, 12);
  // Without a number the field stays 0, which is how the two forms of --answers are told apart.
  EXPECT_EQ(parseCommandLine({"--answers"}).answersCard, 0);
  EXPECT_TRUE(parseCommandLine({"--cards"}).cards);
  EXPECT_TRUE(parseCommandLine({"--discard"}).discard);
}

// A card made from a past-performance file goes with --batch (and so --csv) and --race only.
TEST(CommandLine, PastPerformancesGoWithBatchAndRaceOnly) {
  // Parsing opens no file, so F and AQU1228.DRF need not exist. The rows with --cards and
  // --discard are refused by the general check and not by the one for --pp, hence their different
  // wording.
  const struct {
    std::vector<std::string_view> arguments;
    std::string error;
  } cases[] = {
      {{"--pp", "AQU1228.DRF", "--race", "3"}, ""},
      {{"--pp=AQU1228.DRF", "--batch", "--csv", "day.csv"}, ""},
      {{"--pp", "F", "--card", "c.txt"}, "options '--pp' and '--card' cannot be given together"},
      {{"--pp", "F", "--resume"}, "options '--pp' and '--resume' cannot be given together"},
      {{"--pp", "F", "--answers"}, "options '--pp' and '--answers' cannot be given together"},
      {{"--pp", "F", "--back", "1"}, "option '--pp' cannot be given with '--back' or '--change'"},
      {{"--pp", "F", "--change", "1"}, "option '--pp' cannot be given with '--back' or '--change'"},
      {{"--pp", "F", "--csv", "day.csv"}, "option '--csv' with '--pp' needs '--batch'"},
      {{"--pp", "F", "--cards"}, "option '--cards' must be given alone"},
      {{"--pp", "F", "--discard"}, "option '--discard' must be given alone"},
      {{"--race", "3"}, "option '--race' needs '--pp'"},
      {{"--pp="}, "option '--pp' needs a file name"},
      {{"--pp", "F", "--race="}, "option '--race' needs a list of races"},
  };
  for (const auto& c : cases) {
    CommandLine line = parseCommandLine(c.arguments);
    // The label uses the first and the last argument, so each row needs at least one.
    EXPECT_EQ(line.error, c.error) << c.arguments[0] << " " << c.arguments.back();
  }
  // The list of races is kept as typed; parsing checks only that it is not empty, not that it
  // names races.
  CommandLine line = parseCommandLine({"--pp", "AQU1228.DRF", "--race=1,4-6"});
  EXPECT_TRUE(line.ppGiven);
  EXPECT_EQ(line.pp, "AQU1228.DRF");
  EXPECT_EQ(line.races, "1,4-6");
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionTheProgram) {
  EXPECT_TRUE(parseCommandLine({"--help"}).help);
  EXPECT_TRUE(parseCommandLine({"--version"}).version);
  // The column names are searched with a line break after ability_2, so this also pins where
  // optionText folds the header: a column renamed in that line or another width fails here.
  for (const char* option : {"--resume", "--back N", "--csv FILE", "--pp FILE", "--race LIST",
                             "--help", "--version", "--answers=N", "--cards", "--discard",
                             "--print", "track,date,race,distance,horse,ability_1,ability_2,\n",
                             "early_speed,form_points,form_rating", "man gallopometer"}) {
    EXPECT_NE(usageText().find(option), std::string::npos) << option;
  }
  // Follows GALLO_VERSION, so a new version number has to be changed here as well.
  EXPECT_EQ(versionText(), "gallopometer 1.3\n");
}

}  // namespace
