#!/usr/bin/env bash
# --csv through the real program: a race with a dismissed horse and a rated one whose name has
# a comma and an "é", then the file read back with Python's csv module.
E2E_NAME=results-csv
source "$(dirname "$0")/session_lib.sh"
program="$1"
csv="$E2E_DIR/day.csv"

e2e_start "$program --csv $csv"
e2e_wait_for "Press any key when you are ready to continue..."
e2e_key Space
e2e_answer "Track where today's race is being run?" "=Aqueduct"
e2e_answer "Today's date?" '"Jan 5, 2027"'
e2e_answer "Race number being handicapped?" "3"
e2e_answer "Length of the race being Handicapped?" "8"
session_horse_without_form Dobbin
e2e_answer "Do you want to rate another horse in today's race (y/n)?" "y"
session_unconfirmed_horse '"Café, Jr"'
session_past_race_of_4 46.2 70.1 3 1
session_another_past_race n
e2e_wait_for "Press any key when you are ready to continue..."
e2e_key Space
e2e_answer "Do you want to rate another horse in today's race (y/n)?" "n"
e2e_wait_for "Do you want to print a hard copy of these results (y/n)?"
[ -s "$csv" ] || e2e_fail "the rows are not written as the table is shown"
e2e_answer "Do you want to print a hard copy of these results (y/n)?" "n"
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0

python3 - "$csv" <<'PY' || e2e_fail "the file read back: $(cat -A "$csv")"
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f))
expected = [
    ["track", "date", "race", "distance", "horse", "ability_1", "ability_2", "early_speed",
     "form_points", "form_rating"],
    ["'=Aqueduct", "Jan 5, 2027", "3", "8", "Dobbin", "0", "0", "0", "0", "NQ"],
    ["'=Aqueduct", "Jan 5, 2027", "3", "8", "Café, Jr", "22", "0", "0", "0", "U"],
]
if rows != expected:
    print(rows, file=sys.stderr)
    sys.exit(1)
if not open(sys.argv[1], "rb").read().endswith(b"U\r\n"):
    sys.exit(1)
PY
e2e_end_session

# A file that can grow no further, as on a full disk (a file size limit of 1024 bytes, with
# SIGXFSZ ignored so that the write fails instead): the system takes the first bytes of the
# race's rows and refuses the rest, with the reason it gives for the limit (a full disk's is
# "No space left on device"). The run goes on, the race is named at the end, the file is as it
# was, and the exit status says not everything was written.
full="$E2E_DIR/full.csv"
{
  printf 'track,date,race,distance,horse,ability_1,ability_2,early_speed,form_points,form_rating\r\n'
  for _ in $(seq 1 25); do printf 'Belmont,Jan 4,1,8,Filler,0,0,0,0,NQ\r\n'; done
} >"$full"
cp "$full" "$E2E_DIR/full-before.csv"
e2e_start "trap '' XFSZ; ulimit -f 1; $program --csv $full 2>$E2E_DIR/stderr"
e2e_wait_for "Press any key when you are ready to continue..."
e2e_key Space
e2e_answer "Track where today's race is being run?" "Aqueduct"
e2e_answer "Today's date?" "Jan 5"
e2e_answer "Race number being handicapped?" "7"
e2e_answer "Length of the race being Handicapped?" "8"
e2e_answer "Name of Horse?" "Dobbin"
e2e_answer "Has this horse raced within the past 28 days (y/n)?" "n"
e2e_answer "allowance horse (y/n)?" "n"
e2e_answer "Length of race for which Ability Speed is being computed?" "4"
e2e_answer "Time after 4 furlongs (in seconds and fifths)?" "46.2"
e2e_answer "Time at end of race (in seconds and fifths)?" "70.1"
e2e_answer "Lengths behind leader after 4 furlongs?" "3"
e2e_answer "Lengths behind leader at end of race?" "1"
e2e_answer "Do you want to rate another race for this horse (y/n)?" "n"
e2e_wait_for "Press any key when you are ready to continue..."
e2e_key Space
e2e_answer "Do you want to rate another horse in today's race (y/n)?" "n"
e2e_wait_for "Dobbin                22   0     0       0       U"
e2e_answer "Do you want to print a hard copy of these results (y/n)?" "n"
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 3
[ "$(cat "$E2E_DIR/stderr")" = "gallopometer: the results of race 7 could not be written to \
$full (File too large)" ] || e2e_fail "after a full disk: $(cat "$E2E_DIR/stderr")"
cmp -s "$full" "$E2E_DIR/full-before.csv" || e2e_fail "the full file changed: $(cat -A "$full")"
echo "results csv: ok"
