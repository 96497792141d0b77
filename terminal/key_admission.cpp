/*
 * Decodes a burst run by run with one decoder state and judges each run's keys by the size they
 * were read at. Suspend requests and the terminal's answers are kept at any size.
 */
#include "terminal/key_admission.h"

#include <algorithm>

AdmittedKeys admitKeys(std::span<const InputRun> runs, const KeyTable& table,
                       KeyDecoderState& state) {
  AdmittedKeys admitted;
  DecodedKeys& out = admitted.decoded;
  for (const InputRun& run : runs) {
    DecodedKeys decoded = decodeKeys(run.inputs, table, state);
    out.refused += decoded.refused;
    out.suspend = out.suspend || decoded.suspend;
    // 0 means this run held no report, so a column from an earlier run stays.
    if (decoded.reportedColumn > 0) out.reportedColumn = decoded.reportedColumn;
    if (decoded.features) out.features = decoded.features;
    if (placeScreen(run.size).fits) {
      out.keys.insert(out.keys.end(), decoded.keys.begin(), decoded.keys.end());
    } else if (std::find(decoded.keys.begin(), decoded.keys.end(), charKey(keycode::ctrlC)) !=
               decoded.keys.end()) {
      // The run's other keys are then dropped without a bell; keys admitted from earlier runs stay
      // in `out`.
      admitted.interrupted = true;
    } else {
      out.refused += static_cast<int>(decoded.keys.size());
    }
  }
  return admitted;
}
