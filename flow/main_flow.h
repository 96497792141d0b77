#pragma once

class Console;
class Printer;

// The whole program: title screens, race details, the race and horse loops, and the end.
[[noreturn]] void runProgram(Console& console, Printer& printer);
