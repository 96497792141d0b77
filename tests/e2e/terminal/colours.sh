#!/usr/bin/env bash
# The sixteen PC colours on the terminal's colours: PC 1 is blue and 4 red, unlike ANSI; with
# 8 colours the bright ones are bold. The demo shows colour N as " N" and a block in colour N.
source "$(dirname "$0")/demo_lib.sh"

# expect NAME SGR N: the escape sequence tmux keeps for the cells of colour N.
expect() {
  local name=$1 sgr=$2 colour=$3
  tm capture-pane -e -p -t "$name" | sed -n 14p | grep -qF -- $'\e['"$sgr"m" $colour█" ||
    fail "$name: colour $colour is not drawn with ESC[${sgr}m"
}

start many LANG=C.UTF-8 TERM=tmux-256color
for pair in 34:1 32:2 36:3 31:4 35:5 33:6 90:8 94:9 92:10 96:11 91:12 95:13 93:14 97:15; do
  expect many "${pair%%:*}" "${pair##*:}"
done
press many q
ended many 0

# Eight colours, with and without erasing in the background colour (bce); the Linux console
# has no alternate screen, so its last screen stays.
for term in screen xterm linux; do
  start "$term" LANG=C.UTF-8 "TERM=$term"
  for pair in 34:1 36:3 31:4 33:6 34:9 36:11 31:12 33:14 37:15; do
    expect "$term" "${pair%%:*}" "${pair##*:}"
  done
  # tmux writes only what changes from cell to cell: bold starts at 8 and holds through 15.
  expect "$term" "1m"$'\e['"30" 8
  press "$term" q
  ended "$term" 0 "$([[ $term == linux ]] && echo same-screen)"
done

finish
