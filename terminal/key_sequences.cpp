/*
 * Looks up and edits a terminal's key sequences by plain linear search, comparing whole byte
 * strings and their beginnings.
 */
#include "terminal/key_sequences.h"

#include <algorithm>

int sequenceCode(const KeySequences& sequences, std::string_view bytes) {
  int code = 0;
  for (const KeySequence& sequence : sequences) {
    std::string_view known = sequence.bytes;
    if (known == bytes) return sequence.code;
    // Only noted, not returned: an exact match further on still wins.
    if (known.starts_with(bytes) || bytes.starts_with(known)) code = -1;
  }
  return code;
}

void defineSequence(KeySequences& sequences, std::string_view bytes, int code) {
  // Erasing first keeps one entry for these bytes. `bytes` must not view a string held in
  // `sequences`.
  std::erase_if(sequences, [bytes](const KeySequence& known) { return known.bytes == bytes; });
  sequences.push_back({std::string(bytes), code});
}

SequenceMatch matchSequence(const KeySequences& sequences, std::string_view read) {
  SequenceMatch match;
  for (const KeySequence& sequence : sequences) {
    std::string_view known = sequence.bytes;
    if (known == read) {
      match.code = sequence.code;
    } else if (known.starts_with(read)) {
      match.longer = true;
    }
  }
  return match;
}
