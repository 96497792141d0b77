#include "console/curses/curses_terminal.h"
