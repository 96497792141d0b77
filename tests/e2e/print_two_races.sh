#!/usr/bin/env bash
# Two hard copies in one run are two jobs, one after the other: the first comes out whole when
# its hard copy ends, before the next race is asked; the second holds only its own race, with
# the same track and date and its own race number. No form feed anywhere.
E2E_NAME=print-two-races
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler
print_start_program
print_race_with_hard_copy "Saratoga é"
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
print_wait_for_jobs 1
print_race_hard_copy $'Saratoga \x82' >"$E2E_DIR/expected-1"
print_expect_output "$E2E_DIR/expected-1"

e2e_answer "Do you want to handicap another race on today's card (y/n)?" "y"
session_race_details 8 9
print_dismissed_horse "Also Ran"
session_another_horse n
session_hard_copy ""
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
print_wait_for_jobs 2
{
  hard_copy_heading $'Saratoga \x82' "Aug 3" 8
  hard_copy_row "Also Ran" 0 0 0 0 "NQ"
  hard_copy_closing
} >"$E2E_DIR/expected-2"
print_expect_output "$E2E_DIR/expected-2"

e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
echo "two hard copies, two jobs: ok"
