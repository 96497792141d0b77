#!/usr/bin/env bash
# The state folder's disk full, as the kill shim makes it: a journal write failing part-way
# through a card is told at once on the screen's last row, the question staying as it is, and
# on standard error at the end; a --resume, --resume --back or --resume --change that cannot
# make its own journal is refused before the terminal is touched, exit status 2, the card taken
# up left as it was for a later --resume. A results file whose write or sync fails (a full disk,
# a failing disk) is left whole, and the card ends with exit status 3 after the message; so is
# one whose new name cannot be put on the disk, refused at the start where it is made then.
E2E_NAME=full-disk
source "$(dirname "$0")/kill_lib.sh"
program="$1"
errors="$E2E_DIR/errors"
folder="$XDG_STATE_HOME/gallopometer"

echo "== keeping stops part-way"
# The fifth write to the journal (a key of the track's name) fails.
SHIM_FAIL="write:5:ENOSPC" shim_start "$folder" "" "$program 2>$errors"
session_continue
e2e_answer "Track where today's race is being run?" "Aqueduct"
e2e_wait_for "Today's date?"
sleep 0.3
e2e_screen | tail -n 1 | grep -qF "The card is no longer kept (No space left on device)" ||
  e2e_fail "the last row does not say the card is no longer kept"
# The cursor stays at the end of the question (rows counted from 0 here).
question_row=$(e2e_screen | grep -n "Today's date?" | cut -d: -f1)
[ "$(e2e_cursor | cut -d' ' -f1)" = "$((question_row - 1))" ] ||
  e2e_fail "the cursor is at $(e2e_cursor), the question on row $question_row"
e2e_answer "Today's date?" "Jan 5"
e2e_wait_for "Race number being handicapped?"
e2e_key C-c
e2e_wait_for "Hit any key to return to system"
sleep 0.8
e2e_key Space
e2e_expect_status 1
grep -qF "gallopometer: the rest of this card could not be kept (No space left on device)" \
  "$errors" || e2e_fail "standard error: $(cat "$errors")"
e2e_end_session
rm -rf "$XDG_STATE_HOME"

echo "== a resume that cannot keep its journal"
# A card cut at its second horse's name.
e2e_start "$program"
session_open_day Aqueduct "Jan 5"
session_race_details 1 8
session_unconfirmed_horse Dobbin
e2e_wait_for "Length of race for which Ability Speed is being computed?"
e2e_end_session
journal=$(e2e_journals)
[ -n "$journal" ] || e2e_fail "no journal kept"
before=$(md5sum <"$folder/$journal")

for options in "--resume" "--resume --back 1" "--resume --change 3"; do
  SHIM_FAIL="fallocate:1:ENOSPC" shim_start "$folder" "" "$program $options 2>$errors"
  e2e_expect_status 2
  grep -qF "gallopometer: the card of $folder/$journal cannot be taken up, as no journal can be kept of it (No space left on device); it is left as it is" \
    "$errors" || e2e_fail "$options: standard error: $(cat "$errors")"
  e2e_shows main "Track where" && e2e_fail "$options: the terminal was drawn on"
  [ "$(ls -A "$folder")" = "$journal" ] || e2e_fail "$options: the folder holds $(ls -A "$folder")"
  [ "$(md5sum <"$folder/$journal")" = "$before" ] || e2e_fail "$options: the journal changed"
  e2e_end_session
done

# With room again, the card is taken up where it stopped.
e2e_start "$program --resume"
e2e_wait_for "Length of race for which Ability Speed is being computed?"
e2e_end_session
echo "== a results file that cannot be written"
csv="$E2E_DIR/day.csv"
for fail in "write:1:ENOSPC" "fdatasync:1:EIO"; do
  rm -rf "$XDG_STATE_HOME" "$csv"
  SHIM_FAIL="$fail" shim_start "$csv" "" "$program --csv $csv 2>$errors"
  session_race_up_to_its_table
  session_another_horse n
  session_hard_copy n
  session_another_race n
  e2e_expect_status 3
  reason="No space left on device"
  [ "$fail" = "fdatasync:1:EIO" ] && reason="Input/output error"
  [ "$(cat "$errors")" = "gallopometer: the results of race 1 could not be written to $csv ($reason)" ] ||
    e2e_fail "$fail: standard error: $(cat "$errors")"
  # The file the start made, no row in it, is taken away.
  [ ! -e "$csv" ] || e2e_fail "$fail: the file is left, holding $(cat -A "$csv")"
  [ -z "$(e2e_journals)" ] || e2e_fail "$fail: a journal is left: $(e2e_journals)"
  e2e_end_session
done
echo "== a new results file whose name cannot be put on the disk"
# FILE made at the start, its folder's sync failing: refused before the terminal is touched,
# with the folder's reason, and the file made taken back. Made again during the run (removed
# since the start): the race's write fails with the reason, as a full disk's would.
rows="$E2E_DIR/rows"
mkdir -p "$rows"
rm -rf "$XDG_STATE_HOME"
SHIM_FAIL="fsync:1:EIO" shim_start "$rows" "" "$program --csv $rows/day.csv 2>$errors"
e2e_expect_status 2
[ "$(cat "$errors")" = "gallopometer: cannot open '$rows/day.csv' for appending: $rows: Input/output error" ] ||
  e2e_fail "at the start: standard error: $(cat "$errors")"
[ ! -e "$rows/day.csv" ] || e2e_fail "the file made at the start is left"
e2e_end_session
: >"$rows/day.csv"
SHIM_FAIL="fsync:1:EIO" shim_start "$rows" "" "$program --csv $rows/day.csv 2>$errors"
e2e_wait_for "Press any key when you are ready to continue..."
rm "$rows/day.csv"
session_race_up_to_its_table
session_another_horse n
session_hard_copy n
session_another_race n
e2e_expect_status 3
[ "$(cat "$errors")" = "gallopometer: the results of race 1 could not be written to $rows/day.csv (Input/output error)" ] ||
  e2e_fail "during the run: standard error: $(cat "$errors")"
[ ! -s "$rows/day.csv" ] || e2e_fail "the file made again holds $(cat -A "$rows/day.csv")"
e2e_end_session
echo "full disk: ok"
