#!/usr/bin/env bash
# The state folder's disk full, as the kill shim makes it: a journal write failing part-way
# through a card is told at once on the screen's last row, the question staying as it is, and
# on standard error at the end; a --resume, --resume --back or --resume --change that cannot
# make its own journal is refused before the terminal is touched, exit status 2, the card taken
# up left as it was for a later --resume. A results file whose write or sync fails (a full disk,
# a failing disk) is left whole, and the card ends with exit status 3 after the message; so is
# one whose new name cannot be put on the disk, refused at the start where it is made then. Rows
# written anew in place whose folder's sync fails are written, marked so, and said unconfirmed.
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
echo "== rows written anew whose folder's sync fails"
# A --change into a race written: FILE written anew, renamed over, and the folder's sync after
# the rename failing (a failing disk). The rows are in FILE, so the race is marked written in
# the journal (a run taking the card up after a stop writes nothing to FILE), and the end says
# that the disk did not confirm them, exit status 3.
anew="$E2E_DIR/anew"
csv="$anew/day.csv"
changed="track,date,race,distance,horse,ability_1,ability_2,early_speed,form_points,form_rating"
changed+=$'\r\n'"Aqueduct,Jan 5,1,8,Dobbin,20,0,0,0,U"$'\r'
for stop in "" "stopped, then taken up"; do
  rm -rf "$XDG_STATE_HOME" "$anew"
  mkdir -p "$anew"
  e2e_start "$program --csv $csv"
  session_race_up_to_its_table
  session_another_horse n
  session_hard_copy n
  e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
  e2e_end_session
  # The first sync on the folder's paths is the new file's, the second the folder's.
  SHIM_FAIL="fsync:2:EIO" shim_start "$anew" "" "$program --resume --change 11 2>$errors"
  e2e_answer "Lengths behind leader after 4 furlongs?" 0
  if [ -z "$stop" ]; then
    session_another_race n
    e2e_expect_status 3
    [ "$(cat "$errors")" = "gallopometer: the results of race 1 were written to $csv, but the disk did not confirm them (Input/output error)
gallopometer: the results of race 1 were written to $csv again, from the answers changed, in place of their earlier rows" ] ||
      e2e_fail "standard error: $(cat "$errors")"
  else
    e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
  fi
  grep -qx "[0-9]* rename $csv" "$KILL_SHIM_LOG" && grep -qx "[0-9]* fsync $anew" "$KILL_SHIM_LOG" ||
    e2e_fail "$stop: the folder's sync after the rename is not the one failed: $(cat "$KILL_SHIM_LOG")"
  e2e_end_session
  if [ -n "$stop" ]; then
    shim_start "$anew" "" "$program --resume 2>$errors"
    session_another_race n
    e2e_expect_status 0
    [ "$(shim_count write)$(shim_count rename)" = 00 ] ||
      e2e_fail "$stop: the race was written again: $(cat "$KILL_SHIM_LOG")"
    # Its mark says how it was written: the end names it as written again.
    [ "$(cat "$errors")" = "gallopometer: the results of race 1 were written to $csv again, from the answers changed, in place of their earlier rows" ] ||
      e2e_fail "$stop: standard error: $(cat "$errors")"
    e2e_end_session
  fi
  [ "$(cat "$csv")" = "$changed" ] || e2e_fail "${stop:-to the end}: the file holds $(cat -A "$csv")"
  [ -z "$(e2e_journals)" ] || e2e_fail "${stop:-to the end}: a journal is left: $(e2e_journals)"
done
echo "full disk: ok"
