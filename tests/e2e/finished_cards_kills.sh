#!/usr/bin/env bash
# The journal folder after a kill at each step of a card's normal end, 20 finished cards kept
# before it: never more than 20 finished cards, and the card among them or left to resume. Then
# a power cut right after a new journal's name was synced, before any of its bytes were: the
# empty journal it leaves (or one of zeros up to its header's length) holds no key, and the next
# --resume removes it as such, rather than refusing it at every --resume for good.
E2E_NAME=finished-cards-kills
source "$(dirname "$0")/kill_lib.sh"
program="$1"
journals="$XDG_STATE_HOME/gallopometer"
finished="$journals/finished"
saved="$E2E_DIR/saved"

# A card of one race and one horse, to its normal end, then listed; the listing less its last
# answer gives the card up to its last question.
e2e_start "$program"
session_one_race_card
e2e_end_session
"$program" --answers >"$E2E_DIR/listing" 2>/dev/null || e2e_fail "--answers: $?"
head -n -1 "$E2E_DIR/listing" >"$E2E_DIR/card.txt"
first=$(ls "$finished")
for i in $(seq 10 28); do
  cp -p "$finished/$first" "$finished/202001${i}T000000.000000000-$i.journal"
  touch -d "2020-01-01 00:00:$i" "$finished/202001${i}T000000.000000000-$i.journal"
done
[ "$(ls "$finished" | grep -c '\.journal$')" = 20 ] || e2e_fail "set up: $(ls "$finished")"
cp -a "$XDG_STATE_HOME" "$saved"

restore() {
  rm -rf "$XDG_STATE_HOME"
  cp -a "$saved" "$XDG_STATE_HOME"
}

up_to_the_end() {
  e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
  sleep 0.2
}

the_last_answer() {
  e2e_key -l n
  e2e_key Enter
}

# Counted in an undisturbed end, then killed after each of its calls in turn.
restore
shim_start "$journals" "" "$program --card $E2E_DIR/card.txt"
up_to_the_end
before=$(shim_count any)
the_last_answer
e2e_expect_status 0
last=$(shim_count any)
e2e_end_session
[ "$(ls "$finished" | grep -c '\.journal$')" = 20 ] || e2e_fail "after the end: $(ls "$finished")"
[ "$last" -gt "$((before + 3))" ] || e2e_fail "the end makes only $((last - before)) calls"
for n in $(seq "$((before + 1))" "$last"); do
  restore
  shim_start "$journals" "any:$n" "$program --card $E2E_DIR/card.txt"
  up_to_the_end
  the_last_answer
  shim_expect_killed
  line=$(tail -n 1 "$KILL_SHIM_LOG")
  echo "end: killed after call $n: $line"
  e2e_end_session
  kept=$(ls "$finished" | grep -c '\.journal$' || true)
  [ "$kept" -le 20 ] || e2e_fail "after call $n ($line): $kept finished cards: $(ls "$finished")"
  [ "$((kept + $(e2e_journals | wc -l)))" -ge 20 ] ||
    e2e_fail "after call $n ($line): a card lost: $(ls -R "$journals")"
done

# A power cut right after the first sync, the folder's: the new journal's name, before any byte.
rm -rf "$XDG_STATE_HOME"
SHIM_POWER_CUT="$journals" shim_start "$journals" "sync:1" "$program"
session_continue  # the first key makes the journal
shim_expect_killed
e2e_end_session
grep -q "fsync $journals\$" "$KILL_SHIM_LOG" || e2e_fail "not the folder's sync: $(cat "$KILL_SHIM_LOG")"
cut=$(e2e_journals)
[ -n "$cut" ] && [ ! -s "$journals/$cut" ] || e2e_fail "no empty journal: $(ls -la "$journals")"
# One of zeros up to a header's length, older: both hold no key.
head -c "$(head -n 1 "$E2E_DIR/listing" | wc -c)" /dev/zero >"$journals/20200101T000000.000000000-1.journal"
chmod 600 "$journals/20200101T000000.000000000-1.journal"
touch -d "2020-01-01" "$journals/20200101T000000.000000000-1.journal"
for run in 1 2; do
  status=0
  "$program" --resume </dev/null 2>"$E2E_DIR/stderr" || status=$?
  [ "$status" = 2 ] && grep -qxF "gallopometer: there is no card to resume: no journal is in $journals" \
    "$E2E_DIR/stderr" || e2e_fail "--resume $run after the power cut: $status $(cat "$E2E_DIR/stderr")"
done
[ -z "$(e2e_journals)" ] || e2e_fail "journals kept: $(ls -la "$journals")"
echo "finished cards kills: ok"
