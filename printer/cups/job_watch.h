#pragma once

#include <cstdint>
#include <functional>

#include "console/clock.h"
#include "printer/cups/job_progress.h"

// How long a closed job is followed for a failure. A printer that refuses the document does so
// within a second or two; one still printing after this is left to print, however long it takes.
constexpr int64_t jobWatchMs = 4000;

// The pause before the next look at a job, after a pause of `previousMs` (0 before the first):
// short at first, where most jobs end, then doubled up to half a second.
int64_t nextPause(int64_t previousMs);

// Looks at a closed job until it is no longer under way or the watch is over, sleeping on
// `clock` between looks, never past the watch's end. The last look's progress: underWay when
// the watch ran out with the job still queued or printing.
JobProgress watchJob(Clock& clock, const std::function<JobProgress()>& look);
