#!/usr/bin/env bash
# The kill shim on the real program: it counts the writes and syncs of the results file, kills
# right after each of a race's in turn, and a new results file has its folder synced before
# anything is written to it.
E2E_NAME=kill-shim
source "$(dirname "$0")/kill_lib.sh"
program="$1"
results="$E2E_DIR/results"
csv="$results/day.csv"
header="track,date,race,distance,horse,ability_1,ability_2,early_speed,form_points,form_rating"
row="Aqueduct,Jan 5,1,8,Dobbin,22,0,0,0,U"

new_file() {
  rm -rf "$results" "$XDG_STATE_HOME"
  mkdir -p "$results"
}

# The table shown: its rows are written.
no_other_horse() {
  tmux_ send-keys -t main -l n
  tmux_ send-keys -t main Enter
}

# Killed right after a write or a sync of the rows: they are in the file, once.
rows_in_the_file() {
  local n="$1" line="$2"
  [[ "$line" == *" $csv" ]] || e2e_fail "call $n was not on the results file: $line"
  [ "$(cat "$csv")" = "$header"$'\r\n'"$row"$'\r' ] ||
    e2e_fail "after call $n ($line): $(cat -A "$csv")"
  [ "$(e2e_journals | wc -l)" = 1 ] || e2e_fail "after call $n: the journal is not kept"
}

# Every call counted, in order: the new file's folder synced first, then the race's one write
# and its sync.
new_file
shim_start "$results" "" "$program --csv $csv"
session_race_up_to_its_table
no_other_horse
session_hard_copy n
session_another_race n
e2e_expect_status 0
[ "$(cat "$KILL_SHIM_LOG")" = "1 fsync $results
2 write $csv
3 fdatasync $csv" ] || e2e_fail "the calls counted: $(cat "$KILL_SHIM_LOG")"
e2e_end_session

# One kind counted alone, and the kill right after its Nth call.
new_file
shim_start "$results" "sync:2" "$program --csv $csv"
session_race_up_to_its_table
no_other_horse
shim_expect_killed
[ "$(shim_count)" = 3 ] && [ "$(shim_count write)" = 1 ] && [ "$(shim_count sync)" = 2 ] ||
  e2e_fail "killed after: $(cat "$KILL_SHIM_LOG")"
e2e_end_session

shim_walk rows any "$csv" "$program --csv $csv" new_file session_race_up_to_its_table no_other_horse \
  "Do you want to print a hard copy of these results (y/n)?" rows_in_the_file
echo "kill shim: ok"
