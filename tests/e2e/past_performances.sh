#!/usr/bin/env bash
# A card made from a day's past-performance file (made by the tests' fixture builder): the
# listing on standard output, rated at once with --batch to the same bytes as the listing piped
# to --card - --batch, the same last screen in a terminal as the same answers typed key by key;
# the options it cannot go with refused before anything is done; no journal and nothing in the
# state folder.
source "$(dirname "$0")/session_lib.sh"
program="$1"
maker="$(dirname "$program")/tests/benchmarks/make_past_performances"
day="$E2E_DIR/AQU1228.DRF"
"$maker" 2 2 >"$day" || e2e_fail "no day's file"

"$program" --pp "$day" >"$E2E_DIR/card.txt" 2>"$E2E_DIR/card.err" || e2e_fail "--pp: $?"
[ ! -s "$E2E_DIR/card.err" ] || e2e_fail "--pp said: $(cat "$E2E_DIR/card.err")"
head -n 1 "$E2E_DIR/card.txt" |
  grep -qxF "# gallopometer card from the past performances of $day: AQU, 2025-12-28" ||
  e2e_fail "first line: $(head -n 1 "$E2E_DIR/card.txt")"

# The round trip: the tables of --pp --batch are those of its listing given to --card.
"$program" --pp "$day" --batch --csv "$E2E_DIR/pp.csv" >"$E2E_DIR/pp.out" ||
  e2e_fail "--pp --batch: $?"
"$program" --pp "$day" | "$program" --card - --batch --csv "$E2E_DIR/card.csv" \
  >"$E2E_DIR/card.out" || e2e_fail "--card - --batch: $?"
[ -s "$E2E_DIR/pp.out" ] || e2e_fail "no tables"
cmp "$E2E_DIR/pp.out" "$E2E_DIR/card.out" || e2e_fail "other tables than the listing's"
cmp "$E2E_DIR/pp.csv" "$E2E_DIR/card.csv" || e2e_fail "other rows than the listing's"
[ "$(grep -c "Race No.:" "$E2E_DIR/pp.out")" = 2 ] || e2e_fail "not two races"
[ ! -e "$XDG_STATE_HOME" ] || e2e_fail "the state folder was touched: $(ls -R "$XDG_STATE_HOME")"

# Refused before anything is written: exit 2, one reason.
while IFS='|' read -r options message; do
  got=0
  # shellcheck disable=SC2086
  "$program" --pp "$day" $options >"$E2E_DIR/refused.out" 2>"$E2E_DIR/refused.err" </dev/null ||
    got=$?
  [ "$got" = 2 ] || e2e_fail "$options: status $got"
  [ ! -s "$E2E_DIR/refused.out" ] || e2e_fail "$options: wrote $(cat "$E2E_DIR/refused.out")"
  grep -qF -- "$message" "$E2E_DIR/refused.err" || e2e_fail "$options: $(cat "$E2E_DIR/refused.err")"
done <<TABLE
--card $E2E_DIR/card.txt|options '--pp' and '--card' cannot be given together
--resume|options '--pp' and '--resume' cannot be given together
--answers|options '--pp' and '--answers' cannot be given together
--resume --back 1|options '--pp' and '--resume' cannot be given together
--csv $E2E_DIR/x.csv|option '--csv' with '--pp' needs '--batch'
--race 9|gallopometer: the file has no race 9
TABLE
printf '"AQU",20251228\r\n' >"$E2E_DIR/short.DRF"
got=0
"$program" --pp "$E2E_DIR/short.DRF" >"$E2E_DIR/refused.out" 2>"$E2E_DIR/refused.err" || got=$?
[ "$got" = 2 ] && [ ! -s "$E2E_DIR/refused.out" ] || e2e_fail "a short line: status $got"
grep -qF "$E2E_DIR/short.DRF, line 1" "$E2E_DIR/refused.err" ||
  e2e_fail "a short line: $(cat "$E2E_DIR/refused.err")"
[ ! -e "$XDG_STATE_HOME" ] || e2e_fail "a refusal touched the state folder"

# Race 2's card in a terminal, to its last question, from the listing and typed key by key.
"$program" --pp "$day" --race 2 | head -n -2 >"$E2E_DIR/race2.txt"
e2e_start "$program --card $E2E_DIR/race2.txt"
last_question="Do you want to handicap another race on today's card (y/n)?"
e2e_wait_for "$last_question"
sleep 0.3
from_listing=$(e2e_screen)
e2e_key C-c
e2e_end_session

# Each answer once its prompt stands at the cursor; a key at each key wait between them.
prompt_at_cursor() {
  local row
  row=$(e2e_row $(($(tmux_ display -p -t main '#{cursor_y}') + 1)) | sed 's/ *$//')
  [[ "$row" == *"$1" ]]
}
type_answer() {
  local question="$1" answer="$2" tail="$1"
  ((${#tail} <= 14)) || tail="${tail: -14}"
  for _ in $(seq 1 300); do
    if prompt_at_cursor "$tail"; then
      local asked_at
      asked_at=$(e2e_cursor)
      [ -z "$answer" ] || tmux_ send-keys -t main -l -- "$answer"
      tmux_ send-keys -t main Enter
      # Taken once the cursor has left the prompt: the next may end as this one does.
      for _ in $(seq 1 250); do
        [ "$(e2e_cursor)" = "$asked_at" ] || return 0
        sleep 0.02
      done
      e2e_fail "not taken: $question"
    fi
    if e2e_shows main "Press any key when you are ready to continue..."; then
      e2e_key Space
      for _ in $(seq 1 100); do
        e2e_shows main "Press any key when you are ready to continue..." || break
        sleep 0.02
      done
    fi
    sleep 0.03
  done
  e2e_fail "never asked: $question"
}
e2e_start "$program"
# The columns parted by a byte that is no blank, so that the empty ones stay columns.
while IFS=$'\x1f' read -r -u 3 question answer; do
  answer=${answer#\"}
  type_answer "$question" "${answer%\"}"
done 3< <(grep -v '^#' "$E2E_DIR/race2.txt" | tail -n +2 | cut -f 4,5 | tr '\t' '\037')
e2e_wait_for "$last_question"
sleep 0.3
[ "$(e2e_screen)" = "$from_listing" ] ||
  e2e_fail "typed: $(e2e_screen) from the listing: $from_listing"
e2e_key C-c
e2e_end_session
