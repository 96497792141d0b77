#pragma once

class Console;
class Printer;
struct ResultsFile;

// The whole program: title screens, race details, the race and horse loops, and the end. Each
// race's results go to `results` too, when there is one.
[[noreturn]] void runProgram(Console& console, Printer& printer, ResultsFile* results = nullptr);
