#!/usr/bin/env bash
# A card run with --card --batch writes each table to standard output as the hard copy's text in
# UTF-8, and sends nothing to the printer: standard error says how many hard copies answered y
# were not printed, and that the same run with --print prints them. With --print the hard copy
# is printed as the terminal run printed it, byte for byte. A printer failure with --print names
# the race whose hard copy was not printed and how to print it, not --resume (a batch keeps no
# journal).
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
print_race_hard_copy "$PRINT_TRACK" | tr -d '\r' >"$E2E_DIR/text"

# The card run in a batch with the options given; its exit status in $status, its standard
# output in $E2E_DIR/tables and its standard error in $E2E_DIR/stderr.
batch() {
  status=0
  env -u LPDEST -u PRINTER HOME="$E2E_DIR" CUPS_SERVER="$CUPS_SERVER" \
    CUPS_SERVERROOT="$PRINT_CUPS_DIR" "$program" --card "$E2E_DIR/card.txt" --batch "$@" \
    >"$E2E_DIR/tables" 2>"$E2E_DIR/stderr" </dev/null || status=$?
}

expect_stderr() {
  [ "$(cat "$E2E_DIR/stderr")" = "$1" ] || e2e_fail "$2: standard error: $(cat "$E2E_DIR/stderr")"
}

reprint="the same run with --print and without --csv prints it (with the same --csv the rows"
reprint+=" would be added again)"
batch
[ "$status" = 0 ] || e2e_fail "--batch: status $status: $(cat "$E2E_DIR/stderr")"
print_expect_same_bytes "$E2E_DIR/text" "$E2E_DIR/tables" "the table on standard output"
expect_stderr "gallopometer: 1 hard copy answered y was not printed; the same run with --print \
prints it" "--batch"
batch --csv "$E2E_DIR/day.csv"
[ "$status" = 0 ] || e2e_fail "--batch --csv: status $status: $(cat "$E2E_DIR/stderr")"
expect_stderr "gallopometer: 1 hard copy answered y was not printed; $reprint" "--batch --csv"
sleep 0.5
[ "$(lpstat -W all -o 2>/dev/null | wc -l)" = 1 ] || e2e_fail "--batch made a print job"
[ ! -e "$PRINT_OUT" ] || e2e_fail "--batch printed"

batch --print
[ "$status" = 0 ] || e2e_fail "--batch --print: status $status: $(cat "$E2E_DIR/stderr")"
expect_stderr "" "--batch --print"
print_wait_for_jobs 2
print_race_hard_copy >"$E2E_DIR/one_copy"
print_expect_same_bytes "$E2E_DIR/one_copy" "$E2E_DIR/typed_copy" "the typed run's hard copy"
print_expect_output "$E2E_DIR/one_copy"
print_expect_same_bytes "$E2E_DIR/text" "$E2E_DIR/tables" "the table on standard output"

rm -f "$PRINT_OUT" "$E2E_DIR/day.csv"
print_queue disable
batch --print --csv "$E2E_DIR/day.csv"
[ "$status" = 1 ] || e2e_fail "a printer failure: status $status: $(cat "$E2E_DIR/stderr")"
grep -qxF "gallopometer: the hard copy to \"gallo\" failed: the printer is stopped (paused); the \
hard copy of race 7 was not printed: $reprint" "$E2E_DIR/stderr" ||
  e2e_fail "a printer failure: standard error: $(cat "$E2E_DIR/stderr")"
grep -qF -- "--resume" "$E2E_DIR/stderr" && e2e_fail "a batch points to --resume"
grep -qF "Secretariats Grandson Junior" "$E2E_DIR/day.csv" || e2e_fail "the race's rows"
[ ! -e "$PRINT_OUT" ] || e2e_fail "something was printed"
echo "card batch prints: ok"
