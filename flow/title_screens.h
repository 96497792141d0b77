#pragma once

class Console;

// The two title screens, with a key wait between them; the second leaves the two frames that
// stay on the screen for the whole run.
void showTitleScreens(Console& console);
