#pragma once

class Console;
class Printer;
class ResultsFile;

// The whole program: title screens, race details, the race and horse loops, and the end. Each
// race's results go to `results` too.
[[noreturn]] void runProgram(Console& console, Printer& printer, ResultsFile& results);
