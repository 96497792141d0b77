#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the command line asks for. Without options the program runs as it always has.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool resume = false;
  int back = 0;  // answers dropped from the journal taken up
  bool backGiven = false;
  int change = 0;  // the answer typed again, from 1; 0: none
  bool changeGiven = false;
  bool answers = false;  // list the card of the journal --resume would take up
  int answersCard = 0;   // --answers=N: list the Nth card --cards lists; 0: none named
  bool cards = false;    // list the cards kept
  bool discard = false;  // the card --resume would take up goes among the finished, discarded
  std::string csv;       // the file each race's results are added to
  std::string card;      // the card file whose answers are given as typed; "-" standard input
  bool cardGiven = false;
  bool batch = false;  // with a card: no terminal, the results tables to standard output
  bool print = false;  // with --batch: the hard copies answered y are printed
  std::string pp;      // the day's past-performance file the card is made from
  bool ppGiven = false;
  std::string races;  // with --pp: the races of the card ("1,4-6"); empty: every race
  std::string error;  // the one-line message of a command line that cannot be followed
};

// GNU style: long options, "--back N" or "--back=N", "--" ends the options; no arguments.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

std::string usageText();
std::string versionText();
