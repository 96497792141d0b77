#!/usr/bin/env bash
# A card run with --card --batch prints its hard copy as the terminal run did, byte for byte,
# and writes the same table to standard output as the hard copy's text in UTF-8.
E2E_NAME=print-card-batch
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler
print_start_program
print_race_with_hard_copy
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
print_wait_for_jobs 1
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
e2e_end_session
cp "$PRINT_OUT" "$E2E_DIR/typed_copy"
rm -f "$PRINT_OUT"
"$program" --answers >"$E2E_DIR/card.txt" || e2e_fail "--answers: $?"

status=0
env -u LPDEST -u PRINTER HOME="$E2E_DIR" CUPS_SERVER="$CUPS_SERVER" \
  CUPS_SERVERROOT="$PRINT_CUPS_DIR" "$program" --card "$E2E_DIR/card.txt" --batch \
  >"$E2E_DIR/tables" 2>"$E2E_DIR/stderr" </dev/null || status=$?
[ "$status" = 0 ] || e2e_fail "--batch: status $status: $(cat "$E2E_DIR/stderr")"
print_wait_for_jobs 2
print_race_hard_copy >"$E2E_DIR/one_copy"
print_expect_same_bytes "$E2E_DIR/one_copy" "$E2E_DIR/typed_copy" "the typed run's hard copy"
print_expect_output "$E2E_DIR/one_copy"
print_race_hard_copy "$PRINT_TRACK" | tr -d '\r' >"$E2E_DIR/text"
print_expect_same_bytes "$E2E_DIR/text" "$E2E_DIR/tables" "the table on standard output"
echo "card batch prints: ok"
