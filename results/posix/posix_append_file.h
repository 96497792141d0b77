#pragma once

#include <memory>
#include <string>

#include "results/append_file.h"

// `path` opened for appending (made, mode 0666 less the umask, when missing); null with
// `error` set when it cannot be.
std::unique_ptr<AppendFile> openAppendFile(const std::string& path, std::string& error);
