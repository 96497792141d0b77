#!/usr/bin/env bash
# A default queue that cannot print ends the program at the hard copy with the message of its
# condition, after the results screen, and with exit status 1; nothing comes out of the printer
# and no job is left waiting. Standard error names the queue and why, and how to go on.
E2E_NAME=print-queue-faults
source "$(dirname "$0")/print_lib.sh"

# What is done to the queue, the message it must give, and why standard error says it failed.
cases=(
  "reject|Device unavailable|the printer does not accept jobs"
  "reasons media-empty-error|Out of paper|the printer is out of paper (media-empty-error)"
  "disable|Device timeout|the printer is stopped (paused)"
)

for case in "${cases[@]}"; do
  fault=${case%%|*}
  message=${case#*|}
  why=${message#*|}
  message=${message%%|*}
  E2E_NAME="print-queue-faults, $fault"
  print_start_scheduler
  # shellcheck disable=SC2086 # the fault is a command and its arguments
  print_queue $fault
  print_start_program
  print_race_of_one_dismissed_horse
  e2e_wait_for "in module "
  e2e_screen | grep -F "Nopey                  0   0     0       0      NQ" >/dev/null ||
    e2e_fail "$fault: the results screen is gone"
  print_expect_report "$message"
  said="gallopometer: the hard copy to \"gallo\" failed: $why; gallopometer --resume comes back"
  said+=" to the hard-copy question, where n skips it"
  grep -qxF -- "$said" "$E2E_DIR/stderr" ||
    e2e_fail "$fault: standard error does not say why: $(cat "$E2E_DIR/stderr")"
  [ ! -e "$PRINT_OUT" ] || e2e_fail "$fault: something was printed"
  [ "$(lpstat -W all -o 2>/dev/null | wc -l)" = 0 ] || e2e_fail "$fault: a print job was made"
  echo "$fault: $message"
done
echo "queue faults: ok"
