#!/usr/bin/env bash
# A whole race's hard copy comes out of the default printer byte for byte: the heading with a
# track typed with a non-ASCII letter (sent as its code page 437 byte), a name cut to 20
# characters, a dismissed horse, CR LF line ends, one raw job.
E2E_NAME=print-whole-race
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler
print_start_program
print_race_with_hard_copy "Saratoga é"
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
print_wait_for_jobs 1

print_race_hard_copy $'Saratoga \x82' >"$E2E_DIR/expected"
print_expect_output "$E2E_DIR/expected"
# The letter é is code page 437's 0x82, right before the track line's CR LF.
od -An -tx1 "$PRINT_OUT" | tr -d '\n' | grep -F "61 20 82 0d 0a" >/dev/null ||
  e2e_fail "the track's é was not sent as the byte 0x82"

e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
echo "whole race hard copy: ok"
