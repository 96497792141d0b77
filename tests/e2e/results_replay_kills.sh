#!/usr/bin/env bash
# Runs taken up, killed right after each write, sync, link, rename and unlink of the journal
# folder and the results file in turn, and the same with a power cut at each (only what was
# synced is left): a --resume --change of an answer of a race written, and a --resume whose
# journal ends at the answer that shows a table. Then a race's write killed at each step, taken
# into again with --back. Every time, --resume and finishing the card leave the card and the
# results file agreeing, the change in both or in neither, each table in the file once (a race
# written again takes the place of its earlier rows), or twice with the end saying it was
# written again below them, and no new file left beside it. The walks, named change, table and
# back (with -cut for the power cuts'), may be shared out: see shim_share, given the arguments
# after the program.
E2E_NAME=results-replay-kills
source "$(dirname "$0")/kill_lib.sh"
program="$1"
shim_share "${2:-}" "${3:-}"
# The results file beside the journal folder, so that one part of their paths names both.
results="$XDG_STATE_HOME/results"
csv="$results/day.csv"
saved="$E2E_DIR/saved"
errors="$E2E_DIR/errors"
header="track,date,race,distance,horse,ability_1,ability_2,early_speed,form_points,form_rating"
race1="Aqueduct,Jan 5,1,8,Dobbin,22,0,0,0,U"
# Its lengths behind at the first call (answer 11) typed again as 0.
race1_changed="Aqueduct,Jan 5,1,8,Dobbin,20,0,0,0,U"
power_cut="$XDG_STATE_HOME/gallopometer:$results"

new_file() {
  rm -rf "$results" "$XDG_STATE_HOME"
  mkdir -p "$results"
}

save() {
  rm -rf "$saved"
  mkdir -p "$saved"
  cp -a "$XDG_STATE_HOME" "$saved/state"
}

restore() {
  rm -rf "$XDG_STATE_HOME"
  cp -a "$saved/state" "$XDG_STATE_HOME"
}

no_other_horse() {
  tmux_ send-keys -t main -l n
  tmux_ send-keys -t main Enter
}


expect_file() {
  local after="$1" expected="$2"
  [ "$(cat "$csv")" = "$expected" ] || e2e_fail "$after: $(cat -A "$csv")"
}

nothing() { :; }

# The new files beside FILE that writing it anew left, one a line.
leftovers() { ls -A "$results" | grep -F ".day.csv.new-" || true; }

echo "== a change of an answer of a race written"
# The card: race 1 written; kept to start each run from.
race_written() {
  new_file
  e2e_start "$program --csv $csv"
  session_race_up_to_its_table
  no_other_horse
  session_hard_copy n
  e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
  e2e_end_session
  save
}
if shim_taken change change-cut; then race_written; fi

wait_for_the_change() { e2e_wait_for "Lengths behind leader after 4 furlongs?"; }
type_the_change() {
  tmux_ send-keys -t main -l 0
  tmux_ send-keys -t main Enter
}

# The card holds the change or not; the file holds its rows as the card says.
card_and_file_agree() {
  local n="$1" line="$2"
  "$program" --answers </dev/null >"$E2E_DIR/listing" 2>/dev/null ||
    e2e_fail "after call $n ($line): no card to list"
  local answer
  answer=$(grep -P '^11\t' "$E2E_DIR/listing" || true)
  e2e_start "$program --resume"
  session_another_race n
  e2e_expect_status 0
  case "$answer" in
    *'"0"') expect_file "after call $n ($line), the change kept" \
      "$header"$'\r\n'"$race1_changed"$'\r' ;;
    *'"3"') expect_file "after call $n ($line), the change lost" \
      "$header"$'\r\n'"$race1"$'\r' ;;
    *) e2e_fail "after call $n ($line): answer 11 is $answer" ;;
  esac
  [ -z "$(e2e_journals)" ] || e2e_fail "after call $n: a journal is left: $(e2e_journals)"
  [ -z "$(leftovers)" ] || e2e_fail "after call $n ($line): beside FILE: $(leftovers)"
}

# Undisturbed, the change is written once.
if shim_checks change; then
  restore
  e2e_start "$program --resume --change 11"
  wait_for_the_change
  type_the_change
  session_another_race n
  e2e_expect_status 0
  expect_file "the change" "$header"$'\r\n'"$race1_changed"$'\r'
  e2e_end_session
fi

# Killed right after the write or the sync of the new file that takes FILE's place, before its
# rename: a whole copy of the rows is left beside FILE, and the run that takes the card up
# removes it.
if shim_checks change; then
  for after in write:1 fsync:1; do
    restore
    shim_start "$results/.day.csv.new-" "$after" "$program --resume --change 11"
    wait_for_the_change
    type_the_change
    shim_expect_killed
    e2e_end_session
    [ -n "$(leftovers)" ] || e2e_fail "killed after the new file's $after: nothing beside FILE"
    echo "change: killed after the new file's $after: $(leftovers) beside FILE"
    card_and_file_agree "$after" "of the new file"
    e2e_end_session
  done
fi

for cut in "" "$power_cut"; do
  SHIM_POWER_CUT="$cut" shim_walk "change${cut:+-cut}" any "$XDG_STATE_HOME" \
    "$program --resume --change 11" restore wait_for_the_change type_the_change \
    "Do you want to handicap another race on today's card (y/n)?" card_and_file_agree
done

echo "== a resume whose journal ends at the answer that shows a table"
# The first run killed right after the sync of that answer, before its write is noted.
killed_at_the_table() {
  new_file
  shim_start "$XDG_STATE_HOME" "" "$program --csv $csv"
  session_race_up_to_its_table
  local syncs
  syncs=$(shim_count sync)
  e2e_end_session
  new_file
  shim_start "$XDG_STATE_HOME" "sync:$((syncs + 1))" "$program --csv $csv"
  session_race_up_to_its_table
  no_other_horse
  shim_expect_killed
  e2e_end_session
  [ ! -s "$csv" ] || e2e_fail "the rows were written before the kill: $(cat -A "$csv")"
  save
}
if shim_taken table table-cut; then killed_at_the_table; fi

race_once() {
  local n="$1" line="$2"
  e2e_start "$program --resume"
  session_hard_copy n
  session_another_race n
  e2e_expect_status 0
  expect_file "after call $n ($line)" "$header"$'\r\n'"$race1"$'\r'
  [ -z "$(e2e_journals)" ] || e2e_fail "after call $n: a journal is left: $(e2e_journals)"
}

for cut in "" "$power_cut"; do
  SHIM_POWER_CUT="$cut" shim_walk "table${cut:+-cut}" any "$XDG_STATE_HOME" "$program --resume" \
    restore nothing nothing "Do you want to print a hard copy of these results (y/n)?" race_once
done

echo "== back into a race whose write a kill stopped"
# Its rows in the file once, or twice with the end saying they were written again.
back_into_it() {
  local n="$1" line="$2"
  local stood
  stood=$(grep -c "^$race1" "$csv" || true)
  e2e_start "$program --resume --back 1 2>$errors"
  # A power cut may have taken the answer before the table's with it.
  e2e_wait_for "(y/n)?"
  sleep 0.3
  if e2e_screen | grep "(y/n)?" | tail -n 1 | grep -q "another race for this horse"; then
    session_another_past_race n
    session_continue
  fi
  session_another_horse n
  session_hard_copy n
  session_another_race n
  e2e_expect_status 0
  local rows
  rows=$(grep -c "^$race1" "$csv" || true)
  local said=""
  grep -qF "written to $csv again, from the answers changed, in place of" "$errors" && said="in place"
  grep -qF "written to $csv again, from the answers changed; the earlier rows stand" "$errors" &&
    said="below"
  local expected=1
  [ "$said" = below ] && expected=2
  [ "$rows" = "$expected" ] ||
    e2e_fail "after call $n ($line): $rows rows, said: ${said:-nothing}: $(cat "$errors")"
  # Rows that stood in the file are written again and said so, never silently.
  if [ "$stood" = 1 ]; then
    [ -n "$said" ] || e2e_fail "after call $n ($line): the rows stood, nothing said"
  else
    [ -z "$said" ] || e2e_fail "after call $n ($line): no rows stood, yet said $said"
  fi
}

for cut in "" "$power_cut"; do
  SHIM_POWER_CUT="$cut" shim_walk "back${cut:+-cut}" any "$XDG_STATE_HOME" "$program --csv $csv" \
    new_file session_race_up_to_its_table no_other_horse \
    "Do you want to print a hard copy of these results (y/n)?" back_into_it
done
shim_walked
echo "results replay kills: ok"
