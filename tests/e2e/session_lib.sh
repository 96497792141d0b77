# The steps of a session at the program's questions, shared by the end-to-end scripts that
# drive the real program (sourced, not run; it sources tmux_lib.sh). Each step waits for its
# question, then types the answer.

source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"

# "Press any key when you are ready to continue...", then the key.
session_continue() {
  e2e_wait_for "Press any key when you are ready to continue..."
  e2e_key Space
}

# The two title screens, the track and the date.
session_open_day() {
  local track="$1" date="$2"
  session_continue
  e2e_answer "Track where today's race is being run?" "$track"
  e2e_answer "Today's date?" "$date"
}

session_race_details() {
  local number="$1" length="$2"
  e2e_answer "Race number being handicapped?" "$number"
  e2e_answer "Length of the race being Handicapped?" "$length"
}

# A horse's name and the two answers that leave its form unconfirmed.
session_unconfirmed_horse() {
  e2e_answer "Name of Horse?" "$1"
  e2e_answer "Has this horse raced within the past 28 days (y/n)?" "n"
  e2e_answer "allowance horse (y/n)?" "n"
}

# A horse that raced within 28 days, on dirt as today, and has no form to show: no to each of the
# seven questions, then the pause of its dismissal.
session_horse_without_form() {
  e2e_answer "Name of Horse?" "$1"
  e2e_answer "Has this horse raced within the past 28 days (y/n)?" "y"
  e2e_answer "dirt or (2) turf?" "1"
  e2e_answer "dirt or (2) turf?" "1"
  for _ in 1 2 3 4 5 6 7; do
    e2e_wait_for "(y/n)?"
    sleep 0.1
    tmux_ send-keys -t main -l n
    tmux_ send-keys -t main Enter
    sleep 0.1
  done
  session_continue
}

# Ctrl+C, the report, then the key that ends the program with status 1.
session_break() {
  e2e_key C-c
  e2e_wait_for "Hit any key to return to system"
  sleep 0.8  # keys typed during the report's pause are discarded
  e2e_key Space
  e2e_expect_status 1
}

# One past race of length code 4 (its first call after 4 furlongs): the two times, then the
# lengths behind the leader at the call and at the end.
session_past_race_of_4() {
  e2e_answer "Length of race for which Ability Speed is being computed?" "4"
  e2e_answer "Time after 4 furlongs (in seconds and fifths)?" "$1"
  e2e_answer "Time at end of race (in seconds and fifths)?" "$2"
  e2e_answer "Lengths behind leader after 4 furlongs?" "$3"
  e2e_answer "Lengths behind leader at end of race?" "$4"
}

session_another_past_race() {
  e2e_answer "Do you want to rate another race for this horse (y/n)?" "$1"
}

session_another_horse() {
  e2e_answer "Do you want to rate another horse in today's race (y/n)?" "$1"
}

session_hard_copy() {
  e2e_answer "Do you want to print a hard copy of these results (y/n)?" "$1"
}

session_another_race() {
  e2e_answer "Do you want to handicap another race on today's card (y/n)?" "$1"
}

# Race 1 at Aqueduct on Jan 5, of 8 furlongs: one horse, Dobbin, unconfirmed, rated on one past
# race of distance 4 (46.2 / 70.1, 3 / 1), up to the question after it: the table is shown by
# the answer n.
session_race_up_to_its_table() {
  session_open_day Aqueduct "Jan 5"
  session_race_details 1 8
  session_unconfirmed_horse Dobbin
  session_past_race_of_4 46.2 70.1 3 1
  session_another_past_race n
  session_continue
  e2e_wait_for "Do you want to rate another horse in today's race (y/n)?"
}

# The card of that one race, to its normal end: no other horse, no hard copy, no other race.
session_one_race_card() {
  session_race_up_to_its_table
  session_another_horse n
  session_hard_copy n
  session_another_race n
  e2e_expect_status 0
}
