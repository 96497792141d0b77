#!/usr/bin/env bash
# rxvt-unicode draws its cursor in its own foreground colour, black by default, unseen on the
# screen's black, and its cursor colour can be neither asked nor given back. Told by its answer
# to the device-attributes question, the cell under the cursor is drawn in its colours swapped,
# and follows the cursor, the terminal's own cursor kept hidden; other terminals show their own
# cursor and get nothing of the kind.
# tmux plays rxvt-unicode's answer exactly as it sends it.
source "$(dirname "$0")/demo_lib.sh"

rxvt_answer=(1b 5b 3e 38 35 3b 39 35 3b 30 63)  # ESC [ > 85 ; 95 ; 0 c
xterm_answer=(1b 5b 3e 34 31 3b 33 37 39 3b 30 63)  # ESC [ > 41 ; 379 ; 0 c
esc=$'\e'
coloured_row() { tm capture-pane -e -p -t "$1" | sed -n "${2}p"; }
# swapped_after NAME TEXT: row 19 shows TEXT, then the cursor's cell on grey.
swapped_after() {
  [[ $(coloured_row "$1" 19 | sed 's/\x1b\[[0-9;]*m//g') == *"Line: $2" ]] &&
    coloured_row "$1" 19 | grep -qE -- "$2($esc\[[0-9;]*m)*$esc\[(47|48;5;7)m"
}

start urxvt LANG=C.UTF-8 TERM=rxvt-unicode-256color
tm send-keys -t urxvt -l "abc"
wait_for urxvt "Line: abc" || fail "typed text is not shown"
! swapped_after urxvt "abc" || fail "the cursor cell is drawn before the terminal is told"
# shellcheck disable=SC2086
tm send-keys -t urxvt -H ${rxvt_answer[*]}
sleep 0.2
swapped_after urxvt "abc" ||
  fail "the cell under the cursor is not drawn in its colours swapped: $(coloured_row urxvt 19 | cat -v)"
tm send-keys -t urxvt -l "d"
wait_for urxvt "Line: abcd" || fail "a key after the answer is not typed"
swapped_after urxvt "abcd" ||
  fail "the cursor cell does not follow the cursor: $(coloured_row urxvt 19 | cat -v)"
# The terminal's own cursor, black on the cell, would hide it.
[[ $(tm display -p -t urxvt '#{cursor_flag}') == 0 ]] || fail "the terminal's own cursor is shown"
press urxvt q
ended urxvt 0

start xterm LANG=C.UTF-8 TERM=xterm-256color
# shellcheck disable=SC2086
tm send-keys -t xterm -H ${xterm_answer[*]}
tm send-keys -t xterm -l "abc"
wait_for xterm "Line: abc" || fail "xterm: typed text is not shown"
! swapped_after xterm "abc" || fail "xterm: the cursor cell is drawn"
[[ $(tm display -p -t xterm '#{cursor_flag}') == 1 ]] || fail "xterm: its own cursor is not shown"
press xterm q
ended xterm 0

finish
