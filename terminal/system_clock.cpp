#include "terminal/system_clock.h"

#include <cerrno>
#include <ctime>

int64_t SystemClock::nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

void SystemClock::sleepMs(int64_t ms) {
  if (ms <= 0) return;
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000};
  // A signal cuts the sleep short; the rest is slept. Keys typed meanwhile wait in the tty.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}
