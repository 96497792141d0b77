#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A terminal description as the terminfo database compiles it (term(5)): the standard
// capabilities and the extended ones (Ss, kLFT5...), each by its name, in the file's order (the
// standard ones in their fixed order, then the extended ones). Capabilities the description
// cancels are not in it. The names and texts are those of the file itself, which the entry
// keeps: each text ends with a NUL there.
struct TerminfoEntry {
  std::shared_ptr<const std::string> file;
  std::vector<std::string_view> flags;  // the flags that are set
  std::vector<std::pair<std::string_view, int>> numbers;
  std::vector<std::pair<std::string_view, std::string_view>> strings;
  // The strings again, by name, for looking them up.
  std::vector<std::pair<std::string_view, std::string_view>> stringsByName;
};

// The description in a compiled file's bytes, in the legacy (16-bit numbers) or the 32-bit
// form; nullopt when the bytes are not one. Parts that point outside the file are left out.
std::optional<TerminfoEntry> parseTerminfo(std::string bytes);

// The capability's text, number or flag; nullopt, -1 or false where the entry lacks it.
std::optional<std::string_view> entryString(const TerminfoEntry& entry, std::string_view name);
int entryNumber(const TerminfoEntry& entry, std::string_view name);
bool entryFlag(const TerminfoEntry& entry, std::string_view name);
