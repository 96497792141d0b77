/*
 * Decodes input run by run, keeping a run's keys only if the screen fits that run's terminal size;
 * otherwise they count as refused.
 */
#include "console/curses/key_admission.h"

DecodedKeys admitKeys(std::span<const InputRun> runs, const KeyTable& table) {
  DecodedKeys admitted;
  for (const InputRun& run : runs) {
    DecodedKeys decoded = decodeKeys(run.inputs, table);
    admitted.refused += decoded.refused;
    if (placeScreen(run.size).fits) {
      admitted.keys.insert(admitted.keys.end(), decoded.keys.begin(), decoded.keys.end());
    } else {
      admitted.refused += static_cast<int>(decoded.keys.size());
    }
  }
  return admitted;
}
