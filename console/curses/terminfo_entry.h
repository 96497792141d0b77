#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// A terminal description as the terminfo database compiles it (term(5)): the standard
// capabilities and the extended ones (Ss, kLFT5...), each by its name. Capabilities the
// description cancels are not in it.
struct TerminfoEntry {
  std::set<std::string, std::less<>> flags;
  std::map<std::string, int, std::less<>> numbers;
  std::map<std::string, std::string, std::less<>> strings;
};

// The description in a compiled file's bytes, in the legacy (16-bit numbers) or the 32-bit
// form; nullopt when the bytes are not one. Parts that point outside the file are left out.
std::optional<TerminfoEntry> parseTerminfo(std::string_view bytes);
