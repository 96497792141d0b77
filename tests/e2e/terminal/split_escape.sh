#!/usr/bin/env bash
# An arrow key whose bytes arrive apart, as over a slow remote link (Escape, then "[D" 30 ms
# later), is still the arrow; a lone Escape is the Esc key once 100 ms have passed without the
# rest of a sequence, or the time ESCDELAY gives.
source "$(dirname "$0")/demo_lib.sh"
program=${2:?usage: $0 path/to/terminal_demo path/to/gallopometer}

prompt="Track where today's race is being run?"

# open NAME [env arguments...]: the program at its track prompt with "abc" typed.
open() {
  local name=$1
  shift
  tm new-window -d -n "$name" "env LANG=C.UTF-8 $* $program; sleep 3600"
  wait_for "$name" "Press any key when you are ready to continue..." || fail "$name: no title"
  press "$name" Space
  wait_for "$name" "$prompt" || fail "$name: no track prompt"
  tm send-keys -t "$name" -l "abc"
  wait_for "$name" "$prompt abc" || fail "$name: typed text is not shown"
}

# split NAME: Left as Escape and "[D" 30 ms apart, then "X", which overwrites the "c" (a cursor
# move leaves insert mode).
split() {
  tm send-keys -t "$1" Escape \; run-shell "sleep 0.03" \; send-keys -t "$1" -l "[D"
  sleep 0.2
  tm send-keys -t "$1" -l "X"
}

open slow
split slow
wait_for slow "$prompt abX" || fail "a split Left arrow did not move the cursor"
[[ $(row_of slow 5 | sed 's/ *$//') == *"$prompt abX" ]] || fail "the split arrow typed text"

# A lone Escape still deletes the line, once its wait is over.
press slow Escape
sleep 0.3
tm send-keys -t slow -l "Belmont"
wait_for slow "$prompt Belmont" || fail "a lone Escape did not delete the line"
shows slow "abXc" && fail "the line before Escape is still shown"

# The user's ESCDELAY: 10 ms is too short for the 30 ms gap.
open quick ESCDELAY=10
split quick
wait_for quick "$prompt [DX" || fail "ESCDELAY=10 was not honoured"

finish
