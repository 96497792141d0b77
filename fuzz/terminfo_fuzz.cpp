// Arbitrary bytes as a compiled terminal description, and every text in it filled in: nothing
// may crash or read outside the bytes, and a text filled in never grows without bound.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "terminal/terminfo_entry.h"
#include "terminal/terminfo_format.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "terminfo broke: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<TerminfoEntry> entry = parseTerminfo(std::string(bytes));
  // The bytes themselves as a text to fill in, and each text the description holds.
  std::string filled = formatCapability(bytes, {1, 2, -3, 255, 0, 7, 8, 9, 65535});
  require(filled.size() <= 1024 * (size + 1), "a filled-in text grows beyond its operations");
  if (!entry) return 0;
  for (const auto& [name, text] : entry->strings) {
    require(text.size() < size, "a capability is longer than its description");
    formatCapability(text, {24, 80});
  }
  return 0;
}
