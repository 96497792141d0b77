#pragma once

#include <cstdint>
#include <string_view>

#include "console/output_channel.h"

// Writes one value through a format with one text field (\  \) or digit field (##).
void printUsing(OutputChannel& channel, std::string_view format, std::string_view value);
void printUsing(OutputChannel& channel, std::string_view format, int16_t value);
