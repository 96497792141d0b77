#pragma once

#include "card/race_card.h"

class Console;
class OutputChannel;
class Printer;

// The results table of the race on the viewport, then the hard copy if the user wants one.
void showResults(Console& console, Printer& printer, const RaceCard& card);
// The hard copy of the results table on the printer.
void printHardCopy(Printer& printer, const RaceCard& card);
// One horse's row of the table, on either channel.
void resultRow(OutputChannel& channel, const HorseEntry& horse);
