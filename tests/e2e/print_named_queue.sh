#!/usr/bin/env bash
# PRINTER or LPDEST naming a queue that does not exist, with a default queue set up: the hard
# copy ends the program with "Device unavailable", and standard error names the queue asked for,
# that there is no such queue and where the name came from; nothing is printed on the default.
E2E_NAME=print-named-queue
source "$(dirname "$0")/print_lib.sh"

for variable in PRINTER LPDEST; do
  E2E_NAME="print-named-queue, $variable"
  print_start_scheduler
  print_start_program "$variable=NoSuchQueue"
  print_race_of_one_dismissed_horse
  print_expect_report "Device unavailable"
  said="gallopometer: the hard copy to \"NoSuchQueue\" failed: there is no printer queue of that"
  said+=" name ($variable names it); gallopometer --resume comes back to the hard-copy question,"
  said+=" where n skips it"
  grep -qxF -- "$said" "$E2E_DIR/stderr" ||
    e2e_fail "standard error does not name the queue: $(cat "$E2E_DIR/stderr")"
  [ ! -e "$PRINT_OUT" ] || e2e_fail "something was printed on the default queue"
  echo "$variable names no queue: ok"
done
echo "named queue: ok"
