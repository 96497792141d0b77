/*
 * Polls a job through the caller's function, with growing pauses, until it ends or time runs out.
 */
#include "printer/cups/job_watch.h"

#include <algorithm>

namespace {

constexpr int64_t firstPauseMs = 50;
constexpr int64_t longestPauseMs = 500;

}  // namespace

int64_t nextPause(int64_t previousMs) {
  if (previousMs <= 0) return firstPauseMs;
  // 400 doubles to 800 and is cut to 500.
  return std::min(previousMs * 2, longestPauseMs);
}

JobProgress watchJob(Clock& clock, const std::function<JobProgress()>& look) {
  int64_t deadline = clock.nowMs() + jobWatchMs;
  int64_t pause = 0;
  for (;;) {
    JobProgress progress = look();
    int64_t left = deadline - clock.nowMs();
    if (progress != JobProgress::underWay || left <= 0) return progress;
    pause = nextPause(pause);
    // Sleeping no longer than what is left allows one last look at the deadline.
    clock.sleepMs(std::min(pause, left));
  }
}
