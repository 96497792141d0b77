#!/usr/bin/env bash
# With no default destination the hard copy ends the program with "Device unavailable": the
# report on the screen, one key, exit status 1, and the report again on standard error once the
# terminal is given back.
E2E_NAME=print-no-destination
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler --no-default
print_start_program
print_race_of_one_dismissed_horse
print_expect_report "Device unavailable"
[ ! -e "$PRINT_OUT" ] || e2e_fail "something was printed"
[ "$(lpstat -W all -o 2>/dev/null | wc -l)" = 0 ] || e2e_fail "a print job was made"
echo "no destination, device unavailable: ok"
