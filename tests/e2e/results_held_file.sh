#!/usr/bin/env bash
# The --csv file held by another program (flock): the rows wait for it, the screen as it stands
# and its last row saying so; keys typed meanwhile answer the questions after; the next question
# comes once the rows are on the disk. Ctrl+C there ends the run, the card kept for --resume.
# With --batch, standard error says so after a second, and the race is given up after 30 s.
E2E_NAME=results-held-file
source "$(dirname "$0")/session_lib.sh"
program="$1"
csv="$E2E_DIR/out.csv"
held="Another program holds $csv: the rows wait for it"

# hold SECONDS: another program holds the file, from now on for so long.
hold() {
  flock "$csv" sleep "$1" &
  holder=$!
  sleep 0.2
}

# The other program lets go: flock and the sleep it runs, which holds the lock too.
release() {
  kill $(pgrep -P "$holder") "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
}

e2e_start "$program --csv $csv 2>$E2E_DIR/stderr"
session_open_day Aqueduct "Jan 5"
session_race_details 1 8
session_unconfirmed_horse Dobbin
session_past_race_of_4 46.2 70.1 3 1
session_another_past_race n
session_continue
hold 3
e2e_answer "Do you want to rate another horse in today's race (y/n)?" "n"
e2e_wait_for "$held"
[ "$(e2e_row 25 | sed 's/^ *//')" = "$held" ] || e2e_fail "last row: $(e2e_row 25)"
[ "$(wc -c <"$csv")" = 0 ] || e2e_fail "rows written while held: $(cat "$csv")"
# The answer to the hard-copy question, typed ahead.
e2e_key -l n
e2e_key Enter
wait "$holder"
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
e2e_shows main "$held" && e2e_fail "the last row still says the file is held"
grep -q "^Aqueduct,Jan 5,1,8,Dobbin," "$csv" || e2e_fail "no rows: $(cat "$csv")"
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
e2e_end_session
[ ! -s "$E2E_DIR/stderr" ] || e2e_fail "standard error: $(cat "$E2E_DIR/stderr")"
"$program" --answers >"$E2E_DIR/card.txt" || e2e_fail "--answers: $?"

# Ctrl+C while the rows wait: exit 1, the card kept; taken up, the rows go in once.
rm -f "$csv"
e2e_start "$program --csv $csv 2>$E2E_DIR/stderr"
session_race_up_to_its_table
hold 30
e2e_answer "Do you want to rate another horse in today's race (y/n)?" "n"
e2e_wait_for "$held"
e2e_key C-c
e2e_expect_status 1
e2e_end_session
release
grep -qF "gallopometer --resume" "$E2E_DIR/stderr" || e2e_fail "card not kept: $(cat "$E2E_DIR/stderr")"
grep -qxF "gallopometer: the results of race 1 could not be written to $csv (another program holds it)" \
  "$E2E_DIR/stderr" || e2e_fail "race not named: $(cat "$E2E_DIR/stderr")"
e2e_start "$program --resume"
e2e_wait_for "Do you want to print a hard copy of these results (y/n)?"
[ "$(grep -c Dobbin "$csv")" = 1 ] || e2e_fail "rows after --resume: $(cat "$csv")"
e2e_end_session

# --batch: told after a second, the rows written once the file is free; held for longer than
# 30 s, the race is given up, named, and the run ends with exit status 3.
rm -f "$csv"
hold 2
status=0
"$program" --card "$E2E_DIR/card.txt" --batch --csv "$csv" >/dev/null 2>"$E2E_DIR/stderr" \
  </dev/null || status=$?
[ "$status" = 0 ] || e2e_fail "--batch held 2 s: status $status: $(cat "$E2E_DIR/stderr")"
told="gallopometer: another program holds $csv; the rows of race 1 wait for it, 30 s at most"
[ "$(cat "$E2E_DIR/stderr")" = "$told" ] || e2e_fail "--batch held 2 s said: $(cat "$E2E_DIR/stderr")"
grep -q "^Aqueduct,Jan 5,1,8,Dobbin," "$csv" || e2e_fail "--batch: no rows: $(cat "$csv")"
wait "$holder"

rm -f "$csv"
hold 40
started=$(date +%s)
status=0
"$program" --card "$E2E_DIR/card.txt" --batch --csv "$csv" >/dev/null 2>"$E2E_DIR/stderr" \
  </dev/null || status=$?
elapsed=$(($(date +%s) - started))
release
[ "$status" = 3 ] || e2e_fail "--batch held 40 s: status $status: $(cat "$E2E_DIR/stderr")"
((elapsed >= 29 && elapsed <= 33)) || e2e_fail "given up after $elapsed s"
printf '%s\n%s\n%s\n' "$told" \
  "gallopometer: the results of race 1 could not be written to $csv (another program holds it)" \
  "gallopometer: 16 of the 16 answers of $E2E_DIR/card.txt taken" |
  cmp -s - "$E2E_DIR/stderr" || e2e_fail "--batch held 40 s said: $(cat "$E2E_DIR/stderr")"
echo "results file held: ok"
