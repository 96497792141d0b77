#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "results/append_file.h"

// `path` opened for appending (made, mode 0666 less the umask, when missing, and its folder
// synced); null with `error` set when it cannot be. Only a regular file is taken, and one
// already begun only when its first line is `header` (a UTF-8 byte order mark before it is
// passed over; the mark alone counts as empty). A last line without a line end gets one
// before the first rows.
std::unique_ptr<AppendFile> openAppendFile(const std::string& path, std::string_view header,
                                           std::string& error);
