#!/usr/bin/env bash
# A run ended from outside in the middle of a horse, by a hang-up and by kill -9, and taken up
# again with --resume: the same screen and the same cursor, the answer being typed included,
# and one journal for the card.
E2E_NAME=journal-stopped
source "$(dirname "$0")/tmux_lib.sh"
program="$1"

# The title, the race and a horse up to half of an answer.
type_up_to_a_horse() {
  e2e_start "$program"
  e2e_wait_for "Press any key when you are ready to continue..."
  e2e_key Space
  e2e_answer "Track where today's race is being run?" "Aqueduct"
  e2e_answer "Today's date?" "Jan 5"
  e2e_answer "Race number being handicapped?" "1"
  e2e_answer "Length of the race being Handicapped?" "8"
  e2e_answer "Name of Horse?" "Dobbin"
  e2e_answer "Has this horse raced within the past 28 days (y/n)?" "n"
  e2e_wait_for "allowance horse (y/n)?"
  tmux_ send-keys -t main -l "ye"
  e2e_wait_for "allowance horse (y/n)? ye"
}

for signal in HUP KILL; do
  type_up_to_a_horse
  before_screen=$(e2e_screen)
  before_cursor=$(e2e_cursor)
  kill -s "$signal" "$(e2e_program_pid)"
  e2e_expect_status $((128 + $(kill -l "$signal")))
  [ "$(e2e_journals | wc -l)" = 1 ] || e2e_fail "after SIG$signal: journals: $(e2e_journals)"
  e2e_end_session

  e2e_start "$program --resume"
  e2e_wait_for "allowance horse (y/n)? ye"
  sleep 0.2
  [ "$(e2e_screen)" = "$before_screen" ] || e2e_fail "after SIG$signal: another screen"
  [ "$(e2e_cursor)" = "$before_cursor" ] ||
    e2e_fail "after SIG$signal: cursor $(e2e_cursor), was $before_cursor"
  [ "$(e2e_journals | wc -l)" = 1 ] || e2e_fail "after the resume: journals: $(e2e_journals)"
  # The answer goes on from where it stood.
  tmux_ send-keys -t main -l "s"
  e2e_wait_for "allowance horse (y/n)? yes"
  e2e_key C-c
  e2e_wait_for "Hit any key to return to system"
  sleep 0.8
  e2e_key Space
  e2e_expect_status 1
  e2e_end_session
  rm -f "$XDG_STATE_HOME"/gallopometer/*.journal
done
echo "journal stopped runs: ok"
