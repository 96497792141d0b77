#!/usr/bin/env bash
# Changing an earlier answer through the real program: a card cut in its second race is listed
# with --answers (numbers, questions and answers as typed, the journal left as it was); a race
# time of race 1's first horse typed again with every later answer fitting ends on the screen the
# cut run ended on, with race 1 written again to the results file at its new Ability Points; a
# form answer changed so that it dismisses the horse stops the replay where the card goes another
# way.
E2E_NAME=journal-change
source "$(dirname "$0")/session_lib.sh"
program="$1"
csv="$E2E_DIR/day.csv"
listing="$E2E_DIR/listing"

# Every answer typed, in order: the prompt waited for and the text.
prompts=()
texts=()
typed() {
  prompts+=("$1")
  texts+=("$2")
  e2e_answer "$1" "$2"
}

past_race() {
  typed "Length of race for which Ability Speed is being computed?" "4"
  typed "Time after 4 furlongs (in seconds and fifths)?" "$1"
  typed "Time at end of race (in seconds and fifths)?" "$2"
  typed "Lengths behind leader after 4 furlongs?" "$3"
  typed "Lengths behind leader at end of race?" "$4"
  typed "Do you want to rate another race for this horse (y/n)?" "${5-n}"
}

e2e_start "$program --csv $csv"
session_continue
typed "Track where today's race is being run?" "Aqueduct"
typed "Today's date?" "Jan 5"
typed "Race number being handicapped?" "1"
typed "Length of the race being Handicapped?" "8"
typed "Name of Horse?" "Dobbin"
typed "Has this horse raced within the past 28 days (y/n)?" "n"
typed "allowance horse (y/n)?" "n"
past_race 46.2 70.1 3 1
session_continue
typed "Do you want to rate another horse in today's race (y/n)?" "y"
typed "Name of Horse?" "Trigger"
typed "Has this horse raced within the past 28 days (y/n)?" "y"
typed "Is the surface for today's race (1) dirt or (2) turf?" "1"
typed "Was the surface for this horse's last race (1) dirt or (2) turf?" "1"
typed "Did Trigger win its last race (y/n)?" "n"
typed "behind the leader (y/n)?" "n"
typed "Did Trigger finish second in its last race (y/n)?" "y"
class_answer=${#texts[@]}
typed "(y/n)?" "n"
typed "(y/n)?" "n"
past_race 47.0 71.0 2 2 ""
session_continue
typed "Do you want to rate another horse in today's race (y/n)?" "n"
e2e_wait_for "Dobbin"
race1_table=$(e2e_screen)
typed "Do you want to print a hard copy of these results (y/n)?" "n"
typed "Do you want to handicap another race on today's card (y/n)?" "y"
typed "Race number being handicapped?" "2"
typed "Length of the race being Handicapped?" "8"
typed "Name of Horse?" "Flicka"
e2e_wait_for "Has this horse raced within the past 28 days (y/n)?"
sleep 0.3
cut_screen=$(e2e_screen)
cut_cursor=$(e2e_cursor)
e2e_end_session  # the hang-up stops it as a closed terminal would
journal=$(e2e_journals)
[ -n "$journal" ] || e2e_fail "no journal kept"
before=$(md5sum <"$XDG_STATE_HOME/gallopometer/$journal")

# The listing, without a terminal.
"$program" --answers </dev/null >"$listing" 2>"$E2E_DIR/stderr" || e2e_fail "--answers: $?"
[ "$(md5sum <"$XDG_STATE_HOME/gallopometer/$journal")" = "$before" ] ||
  e2e_fail "--answers changed the journal"
[ "$(e2e_journals)" = "$journal" ] || e2e_fail "journals after --answers: $(e2e_journals)"
head -n 1 "$listing" | grep -qF "$journal" || e2e_fail "header: $(head -n 1 "$listing")"
sed -n 2p "$listing" | grep -qxF "number"$'\t'"race"$'\t'"horse"$'\t'"question"$'\t'"answer" ||
  e2e_fail "columns: $(sed -n 2p "$listing")"
[ "$(($(wc -l <"$listing") - 2))" = "${#texts[@]}" ] ||
  e2e_fail "$(wc -l <"$listing") lines for ${#texts[@]} answers: $(cat "$listing")"
for i in "${!texts[@]}"; do
  line=$(sed -n "$((i + 3))p" "$listing")
  case "$line" in
    "$((i + 1))"$'\t'*"${prompts[$i]}"$'\t"'"${texts[$i]}"'"') ;;
    *) e2e_fail "answer $((i + 1)) listed as: $line" ;;
  esac
done
tab=$'\t'
# The answer's number, its race and horse, the question whole, the answer in quotes.
while IFS='|' read -r expected; do
  grep -qxF "${expected//\\t/$tab}" "$listing" || e2e_fail "no line $expected: $(cat "$listing")"
done <<'TABLE'
1\t\t\tTrack where today's race is being run?\t"Aqueduct"
4\t1\t\tLength of the race being Handicapped?\t"8"
7\t1\tDobbin\tIs Dobbin a stakes horse or a high-priced allowance horse (y/n)?\t"n"
29\t1\tTrigger\tDo you want to rate another race for this horse (y/n)?\t""
14\t1\t\tDo you want to rate another horse in today's race (y/n)?\t"y"
20\t1\tTrigger\tDid Trigger, in its last race, make a gain of 5 (horses passed, or lengths gained on the leader, or a combination of the two) at the end of which it was less than 6 lengths behind the leader (y/n)?\t"n"
TABLE
started=$(head -n 1 "$listing" | grep -oE 'started [0-9T:Z-]+')
# The number of the race time at the end of horse 1's race: the first field.
time_answer=$(awk -F'\t' '$4 ~ /^Time at end of race/ { print $1; exit }' "$listing")

# Horse 1's race time typed again: every later answer fits.
e2e_start "$program --resume --change $time_answer --csv $csv 2>$E2E_DIR/stderr"
e2e_wait_for "Time at end of race (in seconds and fifths)?"
e2e_screen | grep -qF "Time at end of race (in seconds and fifths)? 70.1" &&
  e2e_fail "the answer changed is not empty"
tmux_ send-keys -t main -l "68.1"
tmux_ send-keys -t main Enter
e2e_wait_for "Has this horse raced within the past 28 days (y/n)?"
sleep 0.5
[ "$(e2e_screen)" = "$cut_screen" ] || e2e_fail "the replay did not end where the journal did"
[ "$(e2e_cursor)" = "$cut_cursor" ] || e2e_fail "cursor $(e2e_cursor), not $cut_cursor"
session_break
grep -qF "gallopometer: the results of race 1 were written to $csv again, from the answers changed, in place of their earlier rows" "$E2E_DIR/stderr" ||
  e2e_fail "end notice: $(cat "$E2E_DIR/stderr")"
python3 - "$csv" <<'PY' || e2e_fail "the results file: $(cat "$csv")"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
dobbin = [row for row in rows if row[4] == "Dobbin"]
trigger = [row for row in rows if row[4] == "Trigger"]
# The corrected rows in place of the earlier ones: each horse once, Dobbin's new time rated.
assert len(dobbin) == 1 and len(trigger) == 1, rows
assert dobbin[0][5] == "26", dobbin
PY
e2e_end_session
echo "$race1_table" | grep -qF "Dobbin" || e2e_fail "race 1's table"
# The run that took the card up keeps the card's own start.
"$program" --answers 2>/dev/null | head -n 1 | grep -qF "$started" ||
  e2e_fail "the start after --change: $("$program" --answers | head -n 1), not $started"

# The answer to the class question changed so that it dismisses Trigger: the replay stops at
# the pause after the dismissal, where the earlier run was answering; the key goes on to the
# next question, its line empty.
e2e_start "$program --resume --change $((class_answer + 1)) 2>$E2E_DIR/stderr"
e2e_wait_for "(y/n)?"
tmux_ send-keys -t main -l "y"
tmux_ send-keys -t main Enter
e2e_wait_for "Press any key when you are ready to continue..."
e2e_screen | grep -qF "Trigger is dropping too much in class" || e2e_fail "no dismissal"
sleep 0.3
e2e_shows main "Do you want to rate another horse" && e2e_fail "a replayed key ended the pause"
e2e_key Space
e2e_wait_for "Do you want to rate another horse in today's race (y/n)?"
e2e_row "$(($(e2e_cursor | cut -d' ' -f1) + 1))" | grep -qE '\(y/n\)\? *$' ||
  e2e_fail "the line is not empty"
e2e_answer "Do you want to rate another horse in today's race (y/n)?" "n"
e2e_wait_for "Trigger"
e2e_end_session

# The refusals, before the terminal is touched.
while IFS='|' read -r options message; do
  status=0
  "$program" $options </dev/null >/dev/null 2>"$E2E_DIR/stderr" || status=$?
  [ "$status" = 2 ] || e2e_fail "$options: status $status"
  grep -qF -- "$message" "$E2E_DIR/stderr" || e2e_fail "$options: $(cat "$E2E_DIR/stderr")"
done <<TABLE
--resume --change 0|there is no answer 0 to change
--resume --change $((${#texts[@]} + 1))|there is no answer $((${#texts[@]} + 1)) to change
--resume --change 2 --back 1|options '--back' and '--change' cannot be given together
--change 2|option '--change' needs '--resume'
--resume --change x|invalid answer number for --change: 'x'
--answers --resume|option '--answers' must be given alone
TABLE
rm -f "$XDG_STATE_HOME"/gallopometer/*.journal
status=0
"$program" --answers >/dev/null 2>"$E2E_DIR/stderr" || status=$?
[ "$status" = 2 ] && grep -qF "no card to resume" "$E2E_DIR/stderr" ||
  e2e_fail "--answers without a journal: $status $(cat "$E2E_DIR/stderr")"
echo "journal change: ok"
