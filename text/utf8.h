#pragma once

#include <string>

// The bytes of a character in UTF-8, as the terminal and the print spooler take them.
std::string utf8Of(char32_t character);
