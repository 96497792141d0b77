#!/usr/bin/env bash
# With no default destination the hard copy ends the program with "Device unavailable": the
# report on the screen, one key, exit status 1, and the report again on standard error once the
# terminal is given back.
E2E_NAME=print-no-destination
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler --no-default
print_start_program
session_open_day "Belmont" "Jun 7"
session_race_details 1 9
print_dismissed_horse "Nopey"
session_another_horse n
session_hard_copy y
print_expect_report "Device unavailable"
[ ! -e "$PRINT_OUT" ] || e2e_fail "something was printed"
[ "$(lpstat -W all -o 2>/dev/null | wc -l)" = 0 ] || e2e_fail "a print job was made"
echo "no destination, device unavailable: ok"
