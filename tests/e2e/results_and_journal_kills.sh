#!/usr/bin/env bash
# The program killed right after each write and each sync of a race's results (to the results
# file and to the key journal) and of a resume's start, in turn: every time, --resume and
# finishing the card leave each race in the results file exactly once, the resumed run goes on
# writing to the run's results file without being told it again, and the card's end leaves no
# journal behind. The walks, named write and start, may be shared out: see shim_share, given the
# arguments after the program.
E2E_NAME=results-and-journal-kills
source "$(dirname "$0")/kill_lib.sh"
program="$1"
shim_share "${2:-}" "${3:-}"
# The results file beside the journal folder, so that one part of their paths names both, and not
# the shim's log.
results="$XDG_STATE_HOME/results"
csv="$results/day.csv"
saved="$E2E_DIR/saved"
header="track,date,race,distance,horse,ability_1,ability_2,early_speed,form_points,form_rating"
race1="Aqueduct,Jan 5,1,8,Dobbin,22,0,0,0,U"
race2="Aqueduct,Jan 5,2,8,Silver,22,0,0,0,U"

new_file() {
  rm -rf "$results" "$XDG_STATE_HOME"
  mkdir -p "$results"
}

# One horse, n/n, a past race of distance 4, 46.2 / 70.1, 3 / 1, up to the question after it.
horse_up_to_the_table() {
  session_unconfirmed_horse "$1"
  session_past_race_of_4 46.2 70.1 3 1
  session_another_past_race n
  session_continue
  e2e_wait_for "Do you want to rate another horse in today's race (y/n)?"
}

first_race_up_to_its_table() {
  session_open_day Aqueduct "Jan 5"
  session_race_details 1 8
  horse_up_to_the_table Dobbin
}

no_other_horse() {
  tmux_ send-keys -t main -l n
  tmux_ send-keys -t main Enter
}

expect_file() {
  local after="$1" expected="$2"
  [ "$(cat "$csv")" = "$expected" ] || e2e_fail "$after: $(cat -A "$csv")"
}

# Taken up without --csv, and the card finished from where it stopped: in the answer to the
# another-horse question (its "n" typed or not yet), or at the hard-copy question.
resumed_and_finished_race1() {
  local n="$1" line="$2"
  e2e_start "$program --resume"
  e2e_wait_for "(y/n)?"
  sleep 0.3
  if e2e_shows main "in today's race (y/n)? n"; then
    e2e_key Enter
  elif e2e_shows main "in today's race (y/n)?"; then
    no_other_horse
  fi
  session_hard_copy n
  session_another_race n
  e2e_expect_status 0
  expect_file "after a kill at call $n ($line) and --resume" "$header"$'\r\n'"$race1"$'\r'
  [ -z "$(e2e_journals)" ] || e2e_fail "after call $n: a journal is left: $(e2e_journals)"
}

echo "== a race's write"
shim_walk write any "$XDG_STATE_HOME" "$program --csv $csv" new_file first_race_up_to_its_table \
  no_other_horse "Do you want to print a hard copy of these results (y/n)?" \
  resumed_and_finished_race1

echo "== a resume's start"
# The card: race 1 written, then cut in the second race's horse; kept to start each run from.
card_cut_in_race2() {
  new_file
  e2e_start "$program --csv $csv"
  first_race_up_to_its_table
  no_other_horse
  session_hard_copy n
  session_another_race y
  session_race_details 2 8
  e2e_answer "Name of Horse?" "Silver"
  e2e_wait_for "Has this horse raced within the past 28 days (y/n)?"
  e2e_end_session
  rm -rf "$saved"
  mkdir -p "$saved"
  cp -a "$XDG_STATE_HOME" "$saved/state"
}

restore() {
  rm -rf "$XDG_STATE_HOME"
  cp -a "$saved/state" "$XDG_STATE_HOME"
}

finish_race2() {
  e2e_answer "Has this horse raced within the past 28 days (y/n)?" "n"
  e2e_answer "allowance horse (y/n)?" "n"
  session_past_race_of_4 46.2 70.1 3 1
  session_another_past_race n
  session_continue
  session_another_horse n
  session_hard_copy n
  session_another_race n
  e2e_expect_status 0
}

# Each call of an undisturbed start, up to the screen it comes back to, killed right after.
walk_the_start() {
  restore
  shim_start "$XDG_STATE_HOME" "" "$program --resume"
  e2e_wait_for "Has this horse raced within the past 28 days (y/n)?"
  local calls
  calls=$(shim_count any)
  e2e_end_session
  [ "$calls" -ge 3 ] || e2e_fail "a resume's start makes only $calls calls: $(cat "$KILL_SHIM_LOG")"
  shim_points 1 "$calls"
  local n line
  for n in "${shim_share_points[@]}"; do
    restore
    shim_start "$XDG_STATE_HOME" "any:$n" "$program --resume"
    shim_expect_killed
    line=$(tail -n 1 "$KILL_SHIM_LOG")
    echo "start: killed after any $n: $line"
    e2e_end_session
    e2e_start "$program --resume"
    finish_race2
    expect_file "after a kill at call $n ($line) of the resume's start" \
      "$header"$'\r\n'"$race1"$'\r\n'"$race2"$'\r'
    [ -z "$(e2e_journals)" ] || e2e_fail "after call $n: a journal is left: $(e2e_journals)"
    e2e_end_session
  done
}

if shim_taken start; then
  card_cut_in_race2
  walk_the_start
fi
shim_walked
echo "results and journal kills: ok"
