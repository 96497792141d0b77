#!/usr/bin/env bash
# A hard copy on a raw queue (made with -m raw) to a line printer on a socket: the printer gets
# the code page 437 bytes as they are, byte for byte, and so does the scheduler.
E2E_NAME=print-raw-queue
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler
print_add_queue raw
print_start_program
print_race_with_hard_copy
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
print_wait_for_jobs 1
print_race_hard_copy >"$E2E_DIR/expected"
print_expect_output "$E2E_DIR/expected"
print_expect_same_bytes "$E2E_DIR/expected" "$(print_submitted_document 1)" \
  "the document submitted"
print_expect_nothing_held
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
echo "raw queue: ok"
