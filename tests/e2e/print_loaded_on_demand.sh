#!/usr/bin/env bash
# libcups costs nothing to a run that prints nothing: the program is not linked against it, and
# it is loaded only when the first hard copy begins. Prints the start-up time to the first title
# screen and the peak memory with and without a hard copy.
E2E_NAME=print-loaded-on-demand
source "$(dirname "$0")/print_lib.sh"

linked=$(ldd "$program" | grep -c libcups || true)
[ "$linked" = 0 ] || e2e_fail "the program is linked against libcups: $(ldd "$program")"

cups_mapped() { grep -c libcups "/proc/$(print_pid)/maps" || true; }
peak_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$(print_pid)/status"; }

print_start_scheduler
started=$(date +%s%N)
print_start_program
for _ in $(seq 1 1000); do
  e2e_screen | grep -F "GALLOPOMETER WAGERWISER NOVALEX" >/dev/null && break
  sleep 0.01
done
title_ms=$((($(date +%s%N) - started) / 1000000))
e2e_wait_for "GALLOPOMETER WAGERWISER NOVALEX"
[ "$(cups_mapped)" = 0 ] || e2e_fail "libcups is loaded at start-up"

session_open_day "Belmont" "Jun 7"
session_race_details 1 9
print_dismissed_horse "Nopey"
session_another_horse n
e2e_wait_for "Do you want to print a hard copy of these results (y/n)?"
[ "$(cups_mapped)" = 0 ] || e2e_fail "libcups is loaded before any hard copy"
peak_without=$(peak_kib)

session_hard_copy y
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
print_wait_for_jobs 1
[ "$(cups_mapped)" -gt 0 ] || e2e_fail "libcups is not loaded after a hard copy"
peak_with=$(peak_kib)

e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
echo "start-up to the first title screen (through tmux): ${title_ms} ms"
echo "peak memory (VmHWM): ${peak_without} KiB without a hard copy, ${peak_with} KiB after one"
echo "libcups loaded on demand: ok"
