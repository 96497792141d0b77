#!/bin/bash
# Waiting costs nothing: an idle program uses no processor time, a wait that sees no change
# sends nothing, and one typed character sends only its cell and the cursor.
source "$(dirname "$0")/demo_lib.sh"

bytes_of() { wc -c <"$work/$1.bytes"; }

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

: >"$work/costs.bytes"
tm send-keys -t costs -l "y"
sleep 0.2
typed=$(bytes_of costs)
# KEEP_BYTES=file keeps those bytes for a closer look.
[[ -n ${KEEP_BYTES:-} ]] && cp "$work/costs.bytes" "$KEEP_BYTES"
echo "idle for 2 s: $used ticks, $idle bytes sent; one typed character: $typed bytes sent"
# The character's cell, the key row's new text and the cursor: a few dozen bytes, not a screen.
((typed > 0 && typed < 80)) || fail "one typed character sent $typed bytes"

press costs q
ended costs 0
finish
