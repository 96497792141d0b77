#!/usr/bin/env bash
# A card stopped at its first question holds no answer and is never listed: --answers lists the
# card --resume takes up when it holds an answer, else the newest finished card, and says which
# on standard error. --cards lists the cards kept, newest first; --answers=N lists the Nth of
# them; --discard moves the card --resume would take up among the finished cards, marked
# discarded, where it stays listed and is never taken up.
E2E_NAME=kept-cards
source "$(dirname "$0")/session_lib.sh"
program="$1"
journals="$XDG_STATE_HOME/gallopometer"
finished="$journals/finished"

run_out() {
  status=0
  "$program" "$@" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err" || status=$?
}

# Started, a key, Ctrl+C at the track question: a journal with no answer.
e2e_start "$program"
session_continue
e2e_wait_for "Track where today's race is being run?"
session_break
e2e_end_session
empty=$(e2e_journals)
[ -n "$empty" ] || e2e_fail "no journal kept"

# Then a whole card, to its normal end.
e2e_start "$program"
session_one_race_card
e2e_end_session
done_card="$finished/$(ls "$finished")"

run_out --answers
[ "$status" = 0 ] || e2e_fail "--answers: $status $(cat "$E2E_DIR/err")"
grep -qF $'\t"Dobbin"' "$E2E_DIR/out" || e2e_fail "--answers lists the empty card: $(cat "$E2E_DIR/out")"
expected="gallopometer: listed: the newest finished card, of $done_card; the card --resume takes up, of $journals/$empty, holds no answer"
[ "$(cat "$E2E_DIR/err")" = "$expected" ] || e2e_fail "said: $(cat "$E2E_DIR/err")"
cp "$E2E_DIR/out" "$E2E_DIR/newest"

# The cards kept, the one written to last first.
run_out --cards
[ "$status" = 0 ] || e2e_fail "--cards: $status $(cat "$E2E_DIR/err")"
[ "$(sed -n 1p "$E2E_DIR/out")" = $'number\tstarted\twritten\tstate\traces\tanswers\tjournal' ] ||
  e2e_fail "--cards' columns: $(cat "$E2E_DIR/out")"
answers=$(grep -c $'^[0-9]*\t' "$E2E_DIR/newest")
stamp='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z'
sed -n 2p "$E2E_DIR/out" | grep -qE "^1	$stamp	$stamp	finished	1	$answers	$done_card\$" ||
  e2e_fail "--cards' first line: $(cat "$E2E_DIR/out")"
sed -n 3p "$E2E_DIR/out" | grep -qE "^2	$stamp	$stamp	unfinished	0	0	$journals/$empty\$" ||
  e2e_fail "--cards' second line: $(cat "$E2E_DIR/out")"
[ "$(wc -l <"$E2E_DIR/out")" = 3 ] || e2e_fail "--cards: $(cat "$E2E_DIR/out")"

# --answers=N: the Nth card listed; one with no answer is refused.
run_out --answers=1
[ "$status" = 0 ] && diff <(tail -n +2 "$E2E_DIR/out") <(tail -n +2 "$E2E_DIR/newest") >/dev/null ||
  e2e_fail "--answers=1: $status $(cat "$E2E_DIR/out" "$E2E_DIR/err")"
head -n 1 "$E2E_DIR/out" | grep -qF "; card 1 of those kept, finished, in the journal $done_card" ||
  e2e_fail "--answers=1's header: $(head -n 1 "$E2E_DIR/out")"
run_out --answers=2
[ "$status" = 2 ] && [ "$(cat "$E2E_DIR/err")" = "gallopometer: card 2, of the journal $journals/$empty, holds no answer" ] ||
  e2e_fail "--answers=2: $status $(cat "$E2E_DIR/err")"
run_out --answers=3
[ "$status" = 2 ] && grep -qF "there is no card 3: 2 cards are kept" "$E2E_DIR/err" ||
  e2e_fail "--answers=3: $status $(cat "$E2E_DIR/err")"

# --discard: the empty card goes among the finished, discarded; --resume takes it up no more.
run_out --discard
moved="$finished/${empty%.journal}.discarded.journal"
[ "$status" = 0 ] && grep -qF "the card of $journals/$empty is discarded: it is kept as $moved" "$E2E_DIR/err" ||
  e2e_fail "--discard: $status $(cat "$E2E_DIR/err")"
[ -z "$(e2e_journals)" ] && [ -f "$moved" ] || e2e_fail "after --discard: $(ls -R "$journals")"
run_out --resume
[ "$status" = 2 ] && grep -qF "no card to resume" "$E2E_DIR/err" || e2e_fail "--resume: $(cat "$E2E_DIR/err")"
run_out --cards
sed -n 3p "$E2E_DIR/out" | grep -qE "^2	$stamp	$stamp	discarded	0	0	$moved\$" ||
  e2e_fail "--cards after --discard: $(cat "$E2E_DIR/out")"
run_out --discard
[ "$status" = 2 ] && grep -qF "no card to resume" "$E2E_DIR/err" || e2e_fail "--discard of none: $(cat "$E2E_DIR/err")"

# A card stopped with answers is the one listed, and said to be: the one --resume takes up.
e2e_start "$program"
session_open_day Belmont "Jan 6"
e2e_wait_for "Race number being handicapped?"
session_break
e2e_end_session
cut=$(e2e_journals)
run_out --answers
[ "$status" = 0 ] && grep -qF '"Belmont"' "$E2E_DIR/out" || e2e_fail "--answers: $(cat "$E2E_DIR/out")"
[ "$(cat "$E2E_DIR/err")" = "gallopometer: listed: the card --resume takes up, of $journals/$cut" ] ||
  e2e_fail "said: $(cat "$E2E_DIR/err")"
echo "kept cards: ok"
