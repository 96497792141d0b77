/*
 * Passes bursts of one or two runs through admitKeys and checks which keys come out and how many
 * bells `refused` asks for.
 */
#include "terminal/key_admission.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int leftCode = 260;  // an ncurses code; the value is arbitrary here
const KeyTable table = {{leftCode, specialKey(scan::left)}};

constexpr TerminalSize large{25, 80};
// One row short of `large`, which is enough to make the screen not fit.
constexpr TerminalSize small{24, 80};

RawInput ch(int value) { return RawInput{false, value}; }

TEST(KeyAdmission, KeysReadWhileTheTerminalIsTooSmallOnlySoundTheBell) {
  struct Case {
    const char* what;
    std::vector<InputRun> runs;
    std::vector<Key> keys;
    int bells;
  };
  // The bells count decoded keys, not inputs: Escape, '[' and 'D' decode to one key and ring once.
  // The character 0x20AC is refused by the decoder and yields no key, so admitKeys does not count
  // it a second time.
  const Case cases[] = {
      {"large enough", {{large, {ch('a'), ch(13)}}}, {charKey('a'), charKey(13)}, 0},
      {"too small: each key once, an arrow included",
       {{small, {ch(13), ch(13), RawInput{true, leftCode}, ch('x')}}},
       {},
       4},
      {"an Escape sequence is one key", {{small, {ch(27), ch('['), ch('D')}}}, {}, 1},
      {"a character with no code page 437 form rings once", {{small, {ch(0x20AC)}}}, {}, 1},
      {"shrunk within the burst: what came before is taken",
       {{large, {ch('a')}}, {small, {ch(13)}}},
       {charKey('a')},
       1},
      {"grown within the burst: what comes after is taken",
       {{small, {ch(13)}}, {{30, 100}, {ch('b')}}},
       {charKey('b')},
       1},
      {"nothing read", {{small, {}}}, {}, 0},
  };
  for (const Case& c : cases) {
    // Fresh for each case, since decoding changes it and one burst must not affect the next.
    KeyDecoderState state;
    AdmittedKeys admitted = admitKeys(c.runs, table, state);
    EXPECT_EQ(admitted.decoded.keys, c.keys) << c.what;
    EXPECT_EQ(admitted.decoded.refused, c.bells) << c.what;
  }
}

}  // namespace
