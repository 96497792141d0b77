#!/usr/bin/env bash
# A card typed in the terminal, listed, and run again from the listing: with --batch it gives
# the same results rows as the card itself; in a terminal the same screen at its last question;
# and the listing of that run holds the same answers. The card asks every kind of question: a
# name with a comma (typed between quotes), one with quotes in it and letters beyond ASCII, a
# "Redo from start", an empty and a blank-ended answer, 15 past races of one horse, a horse
# dismissed, a Big Win, and two races.
E2E_NAME=card-round-trip
source "$(dirname "$0")/session_lib.sh"
program="$1"
card="$E2E_DIR/card.txt"

e2e_start "$program --csv $E2E_DIR/typed.csv"
session_open_day "Café Downs" "Jan 5 "
e2e_answer "Race number being handicapped?" "12a"
e2e_wait_for "Redo from start"
session_race_details 3 8
session_unconfirmed_horse '"Café, Jr"'
for i in $(seq 1 14); do
  session_past_race_of_4 46.2 70.1 "$i" 1
  session_another_past_race y
done
session_past_race_of_4 46.2 70.1 3 ""
e2e_wait_for "No more races can be rated for this horse."
session_continue
sleep 0.3
session_continue
session_another_horse y
session_horse_without_form 'Le "Roi" Ñandú'
session_another_horse n
session_hard_copy n
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "y"
session_race_details 4 3
# A Big Win: raced lately, dirt today and last time, won by more than 3 lengths, not ahead at the first call.
e2e_answer "Name of Horse?" "Dobbin"
e2e_answer "Has this horse raced within the past 28 days (y/n)?" "y"
e2e_answer "dirt or (2) turf?" "1"
e2e_answer "dirt or (2) turf?" "1"
e2e_answer "Did Dobbin win its last race (y/n)?" "y"
e2e_answer "Was the win by more than 3 lengths (y/n)?" "y"
e2e_answer "call (y/n)?" "n"
e2e_wait_for "Big Win"
session_continue
session_past_race_of_4 45.0 71.2 0 0
session_another_past_race n
e2e_answer "call in at least half of the races shown in the past performances (y/n)?" "y"
session_continue
session_another_horse n
session_hard_copy n
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
sleep 0.3
typed_last=$(e2e_screen)
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
e2e_end_session
"$program" --answers >"$card" || e2e_fail "--answers: $?"
tab=$'\t'
for line in "3${tab}${tab}${tab}Race number being handicapped?${tab}\"12a\"" \
  "4${tab}3${tab}${tab}Race number being handicapped?${tab}\"3\"" \
  "2${tab}${tab}${tab}Today's date?${tab}\"Jan 5 \"" \
  "${tab}3${tab}Café, Jr${tab}Name of Horse?${tab}\"\"\"Café, Jr\"\"\"" \
  "${tab}3${tab}Café, Jr${tab}Lengths behind leader at end of race?${tab}\"\"" \
  "${tab}3${tab}Le \"Roi\" Ñandú${tab}Name of Horse?${tab}\"Le \"\"Roi\"\" Ñandú\""; do
  grep -qF -- "$line" "$card" || e2e_fail "no line $line: $(cat "$card")"
done

# With no terminal: the same rows, the tables of both races, exit 0.
"$program" --card "$card" --batch --csv "$E2E_DIR/batch.csv" >"$E2E_DIR/tables" ||
  e2e_fail "--batch: $?"
cmp "$E2E_DIR/typed.csv" "$E2E_DIR/batch.csv" || e2e_fail "rows: $(cat "$E2E_DIR/batch.csv")"
grep -c "Race No.:" "$E2E_DIR/tables" | grep -qx 2 || e2e_fail "tables: $(cat "$E2E_DIR/tables")"
grep -qF "Le \"Roi\" Ñandú         0   0     0       0      NQ" "$E2E_DIR/tables" ||
  e2e_fail "the dismissed horse: $(cat "$E2E_DIR/tables")"

# In a terminal: the file without its last answer ends at the last question, as typed.
head -n -1 "$card" >"$E2E_DIR/but_last.txt"
e2e_start "$program --card $E2E_DIR/but_last.txt --csv $E2E_DIR/terminal.csv"
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
sleep 0.3
[ "$(e2e_screen)" = "$typed_last" ] || e2e_fail "not the last screen as typed"
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
e2e_end_session
cmp "$E2E_DIR/typed.csv" "$E2E_DIR/terminal.csv" || e2e_fail "the terminal run's rows"
"$program" --answers | tail -n +2 | cmp - <(tail -n +2 "$card") || e2e_fail "listed again"
echo "card round trip: ok"
