#!/usr/bin/env bash
# SIGTERM, SIGINT and a crash: once the terminal is given back, one line on standard error says
# that the card is kept; and the journal is there for --resume.
E2E_NAME=journal-notices
source "$(dirname "$0")/session_lib.sh"
program="$1"
errors="$E2E_DIR/stderr"

for signal in TERM INT SEGV; do
  e2e_start "$program 2>$errors"
  e2e_wait_for "Press any key when you are ready to continue..."
  e2e_key Space
  e2e_wait_for "Track where today's race is being run?"
  kill -s "$signal" "$(e2e_program_pid)"
  e2e_expect_status $((128 + $(kill -l "$signal")))
  [ "$(cat "$errors")" = "gallopometer: the card so far is kept; gallopometer --resume takes it up" ] ||
    e2e_fail "SIG$signal: standard error: $(cat "$errors")"
  [ "$(e2e_journals | wc -l)" = 1 ] || e2e_fail "SIG$signal: journals: $(e2e_journals)"
  e2e_end_session
  rm -f "$XDG_STATE_HOME"/gallopometer/*.journal
done
# A state folder that cannot be made: the program runs all the same and says so once at the end.
e2e_start "XDG_STATE_HOME=/dev/null $program 2>$errors"
e2e_wait_for "Press any key when you are ready to continue..."
e2e_key Space
e2e_wait_for "Track where today's race is being run?"
session_break
[ "$(cat "$errors")" = "*Break*
gallopometer: nothing of this card could be kept (/dev/null/gallopometer: Not a directory)" ] ||
  e2e_fail "an unusable state folder: standard error: $(cat "$errors")"
echo "journal notices: ok"
