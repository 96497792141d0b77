#!/usr/bin/env bash
# Every way the program ends gives the terminal back: modes, cursor, normal screen, cursor shape.
source "$(dirname "$0")/demo_lib.sh"

start normal
tm pipe-pane -t normal -o "cat >$work/normal.bytes"
press normal Insert q
ended normal 0
grep -q $'\e\\[2 q' "$work/normal.bytes" || fail "normal: the insert cursor was not a block"
grep -q $'\e\\[0 q' "$work/normal.bytes" || fail "normal: the cursor shape was not given back"

start report
press report x
ended report 1
shows report "Demo report: ended with x" || fail "report: the report is not on the normal screen"

# Signals from outside: the process ends by the signal (128 + its number) after restoring.
for signal in TERM:143 HUP:129 INT:130 QUIT:131; do
  name=${signal%%:*}
  start "$name"
  kill -s "$name" "$(demo_pid "$name")"
  ended "$name" "${signal##*:}"
done

# Ctrl+C and Ctrl+\ typed are keys, not signals.
start keys
press keys C-c 'C-\'
wait_for keys "Keys: 3 28" || fail "keys: Ctrl+C and Ctrl+\\ did not arrive as keys 3 and 28"
press keys q
ended keys 0

# A closed terminal ends the program instead of leaving it waiting on nothing.
start hangup
pid=$(demo_pid hangup)
tm kill-window -t hangup
for ((tries = 0; tries < 40; tries++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
! kill -0 "$pid" 2>/dev/null || fail "hangup: the demo still runs after its terminal closed"

finish
