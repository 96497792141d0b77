#pragma once

#include <string>
#include <string_view>
#include <vector>

// The byte sequences a terminal sends for its keys, each with the code of the key it stands
// for. A code is a number of the key bindings' own, above zero.
struct KeySequence {
  std::string bytes;
  int code = 0;
};
using KeySequences = std::vector<KeySequence>;

// The code `bytes` stands for; 0 when no sequence is `bytes` or starts with it and `bytes` starts
// with none; -1 when `bytes` is in the way of a sequence or one is in its way (one starts the
// other) and so cannot be given a code of its own.
int sequenceCode(const KeySequences& sequences, std::string_view bytes);

// `bytes` stands for `code` from now on, whatever it stood for before.
void defineSequence(KeySequences& sequences, std::string_view bytes, int code);

// What the bytes read so far make of a key: the code of the sequence they are (0 for none), and
// whether a longer sequence starts with them, so that the next bytes may still belong to it.
struct SequenceMatch {
  int code = 0;
  bool longer = false;
};
SequenceMatch matchSequence(const KeySequences& sequences, std::string_view read);
