#pragma once

class Console;

// At column 18 "Press any key when you are ready to continue...", then one key, discarded.
void waitToContinue(Console& console);
