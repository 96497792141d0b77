#!/usr/bin/env bash
# Waiting costs nothing and typing costs little: an idle program uses no processor time, a wait
# that sees no change sends nothing, and at the program's own prompt one typed character sends
# only its own bytes, one Backspace and one Home only a few.
source "$(dirname "$0")/demo_lib.sh"
program=${2:?usage: $0 path/to/terminal_demo path/to/gallopometer}

bytes_of() { wc -c <"$work/$1.bytes"; }
# What was sent, escapes shown as \e, for the messages.
shown_bytes() { sed -e 's/\x1b/\\e/g' -e 's/\x08/\\b/g' -e 's/\r/\\r/g' -e 's/\x0f/\\017/g' "$work/$1.bytes"; }

# measure NAME KEYS...: sends the keys (tmux send-keys arguments) and notes the bytes sent.
measure() {
  local name=$1
  shift
  : >"$work/$name.bytes"
  tm send-keys -t "$name" "$@"
  sleep 0.3
}

start costs
pid=$(demo_pid costs)
# Appending, so that emptying the file between measurements starts it afresh.
tm pipe-pane -t costs -o "cat >>$work/costs.bytes"
sleep 0.3
: >"$work/costs.bytes"

# The demo waits in timed waits of 250 ms, presenting its unchanged screen between them.
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 2
used=$(($(ticks) - before))
((used <= 2)) || fail "waiting 2 s used $used ticks of processor time"
idle=$(bytes_of costs)
((idle == 0)) || fail "presenting an unchanged screen sent $idle bytes"

# In the demo a key also rewrites the key row: a few dozen bytes, not a screen.
measure costs -l "y"
demo_typed=$(bytes_of costs)
((demo_typed > 0 && demo_typed < 80)) || fail "one key in the demo sent $demo_typed bytes"
echo "idle for 2 s: $used ticks, $idle bytes sent; one key in the demo: $demo_typed bytes"
press costs q
ended costs 0

# The program's track prompt, in yellow.
tm new-window -d -n track "env LANG=C.UTF-8 $program; sleep 3600"
wait_for track "Press any key" || fail "the program did not show its title screen"
press track Space
wait_for track "Track where today's race is being run?" || fail "no track prompt"
tm pipe-pane -t track -o "cat >>$work/track.bytes"
sleep 0.3

# check WHAT LIMIT: the bytes of the last measurement are at most LIMIT.
check() {
  local what=$1 limit=$2 sent
  sent=$(bytes_of track)
  echo "$what: $sent bytes: $(shown_bytes track)"
  ((sent > 0 && sent <= limit)) || fail "$what sent $sent bytes ($(shown_bytes track)), expected 1 to $limit"
}
measure track -l "A"
check "the first typed character" 2
measure track -l "q"
check "one more typed character" 2
tm send-keys -t track -l "ueduct"
sleep 0.3
# The character before the cursor blanked, and the cursor one back: \b, a blank, \b.
measure track BSpace
check "one Backspace" 3
# Back to the answer's first column along the row: a column address or a few \b.
measure track Home
check "one Home" 5
wait_for track "Track where today's race is being run? Aqueduc" || fail "the answer is not shown"

finish
