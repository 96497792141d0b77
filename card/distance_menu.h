#pragma once

class Console;

// The six lines of the distance menu, each at column 20.
void showDistanceMenu(Console& console);
