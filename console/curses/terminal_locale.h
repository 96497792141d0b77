#pragma once

// Takes the user's locale for characters, switching to C.UTF-8 when that one is not UTF-8.
// Numbers keep the C locale's decimal point whatever the user has. Returns whether the
// locale in force is UTF-8; without one only ASCII can be drawn and typed.
bool chooseUtf8Locale();
