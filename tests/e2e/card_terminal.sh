#!/usr/bin/env bash
# A card file run in a terminal: its answers are replayed with no key waits and no pauses, the
# screen where the file stops is the screen as typed, and the keyboard takes over there; the run
# keeps its own journal (a kill, then --resume, comes back) and writes its --csv rows; standard
# error at the end says how many answers were taken and where the file stopped fitting.
E2E_NAME=card-terminal
source "$(dirname "$0")/session_lib.sh"
program="$1"
card="$E2E_DIR/card.txt"

# The card typed, with the screen at the key wait after the horse and at the hard copy question.
e2e_start "$program --csv $E2E_DIR/typed.csv"
session_open_day Aqueduct "Jan 5"
session_race_details 1 8
session_unconfirmed_horse Dobbin
session_past_race_of_4 46.2 70.1 3 1
session_another_past_race n
e2e_wait_for "Press any key when you are ready to continue..."
sleep 0.3
typed_wait=$(e2e_screen)
typed_wait_cursor=$(e2e_cursor)
session_continue
session_another_horse n
session_hard_copy n
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
sleep 0.3
typed_copy=$(e2e_screen)
typed_copy_cursor=$(e2e_cursor)
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
e2e_end_session
"$program" --answers >"$card" || e2e_fail "--answers: $?"

# Cut after the horse's last answer: the keyboard takes over at the key wait.
head -n 15 "$card" >"$E2E_DIR/to_the_wait.txt"
e2e_start "$program --card $E2E_DIR/to_the_wait.txt --csv $E2E_DIR/card.csv 2>$E2E_DIR/stderr"
e2e_wait_for "Press any key when you are ready to continue..."
sleep 0.3
[ "$(e2e_screen)" = "$typed_wait" ] || e2e_fail "not the screen as typed"
[ "$(e2e_cursor)" = "$typed_wait_cursor" ] || e2e_fail "cursor $(e2e_cursor)"
session_continue
session_another_horse n
session_hard_copy n
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
e2e_end_session
grep -qxF "gallopometer: 13 of the 13 answers of $E2E_DIR/to_the_wait.txt taken" "$E2E_DIR/stderr" ||
  e2e_fail "end notice: $(cat "$E2E_DIR/stderr")"
cmp "$E2E_DIR/typed.csv" "$E2E_DIR/card.csv" || e2e_fail "rows: $(cat "$E2E_DIR/card.csv")"
# The run's journal, finished, lists the same answers.
"$program" --answers | tail -n +2 | cmp - <(tail -n +2 "$card") || e2e_fail "listed again"

# Cut after the hard copy's answer: the two pauses of the results table are not waited for; a
# kill there, then --resume, comes back to the same screen.
head -n 17 "$card" >"$E2E_DIR/to_the_copy.txt"
started=$(date +%s%N)
e2e_start "$program --card $E2E_DIR/to_the_copy.txt"
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
elapsed=$((($(date +%s%N) - started) / 1000000))
((elapsed < 2000)) || e2e_fail "the card took $elapsed ms: its pauses were waited for"
sleep 0.3
[ "$(e2e_screen)" = "$typed_copy" ] || e2e_fail "not the last question as typed"
[ "$(e2e_cursor)" = "$typed_copy_cursor" ] || e2e_fail "cursor $(e2e_cursor)"
kill -9 "$(e2e_program_pid)"
e2e_end_session
[ -n "$(e2e_journals)" ] || e2e_fail "no journal kept"
e2e_start "$program --resume"
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
sleep 0.3
[ "$(e2e_screen)" = "$typed_copy" ] || e2e_fail "--resume of the card run"
e2e_end_session

# An answer edited so that the horse is asked other questions: the keyboard takes over at the
# first question that differs, and the end says where.
sed 's/^6\t\(.*\)"n"$/6\t\1"y"/' "$card" >"$E2E_DIR/edited.txt"
e2e_start "$program --card $E2E_DIR/edited.txt 2>$E2E_DIR/stderr"
e2e_wait_for "Is the surface for today's race (1) dirt or (2) turf?"
session_break
grep -qxF "gallopometer: 6 of the 16 answers of $E2E_DIR/edited.txt taken; line 9: the program asks \"Is the surface for today's race (1) dirt or (2) turf?\", the file holds \"Is Dobbin a stakes horse or a high-priced allowance horse (y/n)?\"" "$E2E_DIR/stderr" ||
  e2e_fail "end notice: $(cat "$E2E_DIR/stderr")"
echo "card in a terminal: ok"
