#!/usr/bin/env bash
# What the ends of a run leave in the journal folder: after the Ctrl+C report the card is kept
# and said to be, and --resume is back in that answer; a normal end leaves the folder empty;
# two programs at once each keep a journal of their own.
E2E_NAME=journal-ends
source "$(dirname "$0")/session_lib.sh"
program="$1"
errors="$E2E_DIR/stderr"

e2e_start "$program 2>$errors"
e2e_wait_for "Press any key when you are ready to continue..."
e2e_key Space
e2e_answer "Track where today's race is being run?" "Aqueduct"
e2e_wait_for "Today's date?"
tmux_ send-keys -t main -l "Jan 5"
session_break
[ "$(cat "$errors")" = "*Break*
gallopometer: the card so far is kept; gallopometer --resume takes it up" ] ||
  e2e_fail "standard error after the report: $(cat "$errors")"
e2e_end_session

e2e_start "$program --resume"
e2e_wait_for "Today's date? Jan 5"
e2e_screen | grep -F "*Break*" >/dev/null && e2e_fail "the report came back"
[ "$(e2e_cursor)" = "6 48" ] || e2e_fail "cursor $(e2e_cursor), not after \"Jan 5\""
tmux_ send-keys -t main Enter
e2e_answer "Race number being handicapped?" "1"
e2e_answer "Length of the race being Handicapped?" "8"
session_horse_without_form Dobbin
e2e_answer "Do you want to rate another horse in today's race (y/n)?" "n"
e2e_answer "Do you want to print a hard copy of these results (y/n)?" "n"
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
[ -z "$(e2e_journals)" ] || e2e_fail "a normal end left: $(e2e_journals)"
e2e_end_session

# Two at once, in two windows.
e2e_start "$program"
tmux_ new-window -t main "$program; sleep 600"
sleep 0.5
for window in 0 1; do
  tmux_ select-window -t "main:$window"
  e2e_wait_for "Press any key when you are ready to continue..."
  e2e_key Space
  e2e_answer "Track where today's race is being run?" "Track $window"
done
sleep 0.3
[ "$(e2e_journals | wc -l)" = 2 ] || e2e_fail "two programs, journals: $(e2e_journals)"
for journal in $(e2e_journals); do
  [ "$(stat -c %a "$XDG_STATE_HOME/gallopometer/$journal")" = 600 ] || e2e_fail "$journal mode"
done
[ "$(stat -c %a "$XDG_STATE_HOME/gallopometer")" = 700 ] || e2e_fail "folder mode"
echo "journal ends: ok"
