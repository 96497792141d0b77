#!/usr/bin/env bash
# The real program in a real terminal: the title screens, the race details, one horse rated,
# a second race that does not ask the track again, and the end with exit status 0.
E2E_NAME=whole-session
source "$(dirname "$0")/session_lib.sh"
program="$1"

e2e_start "$program"
e2e_wait_for "Press any key when you are ready to continue..."
e2e_row 3 | grep -F "║  GALLOPOMETER WAGERWISER NOVALEX  ║" >/dev/null || e2e_fail "first title row 3"
e2e_row 1 | grep -F "╔═══" >/dev/null || e2e_fail "first title frame"
e2e_key Space

e2e_answer "Track where today's race is being run?" "Aqueduct"
e2e_row 2 | grep -F "░  Gallopometer Wagerwiser Novalex  ░" >/dev/null || e2e_fail "second title"
e2e_row 22 | grep -F "░  Version 1.3  ░" >/dev/null || e2e_fail "bottom frame"
e2e_answer "Today's date?" "Jan 5"
e2e_answer "Race number being handicapped?" "1"
e2e_wait_for "6>  7 furlongs           12>  1 1/2 miles"
e2e_answer "Length of the race being Handicapped?" "8"
session_unconfirmed_horse Dobbin
session_past_race_of_4 46.2 70.1 3 1
e2e_wait_for "Ability Points for Dobbin for that race = 22"
session_another_past_race n
session_continue
session_another_horse n
e2e_wait_for "Horse                 Points   Speed  Points  Rating"
session_hard_copy n
session_another_race y
e2e_answer "Race number being handicapped?" "2"
e2e_screen | grep -F "Track where" >/dev/null && e2e_fail "the track was asked again"
e2e_answer "Length of the race being Handicapped?" "8"
e2e_answer "Name of Horse?" "Trigger"
e2e_answer "Has this horse raced within the past 28 days (y/n)?" "n"
e2e_answer "allowance horse (y/n)?" "y"
e2e_answer "per furlong or less) among them (y/n)?" "y"
e2e_answer "Length of race for which Ability Speed is being computed?" "1"
e2e_wait_for "Don't use such a short race -- choose another..."
session_past_race_of_4 44.0 66.0 0 0
session_another_past_race n
session_continue
session_another_horse n
e2e_wait_for "Trigger               26   0     0       0       Q"
session_hard_copy n
session_another_race ""
e2e_expect_status 0
echo "whole session: ok"
