#!/bin/bash
# A terminal below 80 x 25 gets one line saying so; the screen comes back whole, with what was
# typed, once the terminal is large enough.
source "$(dirname "$0")/demo_lib.sh"

start resize
tm send-keys -t resize -l "abc"
wait_for resize "Line: abc" || fail "typed text is not shown"

tm resize-window -t resize -x 60 -y 20
wait_for resize "The terminal must be at least 80 x 25; it is 60 x 20." ||
  fail "no notice at 60 x 20"
[[ $(screen_of resize | grep -c .) == 1 ]] || fail "the notice is not the only line shown"
tm send-keys -t resize -l "de"

tm resize-window -t resize -x 80 -y 24
wait_for resize "it is 80 x 24." || fail "no notice at 80 x 24"

tm resize-window -t resize -x 80 -y 25
wait_for resize "Line: abcde" || fail "the text typed before and while small is lost"
top="╔$(printf '═%.0s' {1..78})╗"
[[ $(row_of resize 1) == "$top" ]] || fail "row 1 is not the whole frame: $(row_of resize 1)"
[[ $(row_of resize 3) == "╚$(printf '═%.0s' {1..78})╝" ]] || fail "row 3 is not the whole frame"
[[ $(row_of resize 12) == *"α ß Γ π"* ]] || fail "the glyph rows are not back"
[[ $(row_of resize 25) == *"■" ]] || fail "the bottom-right cell is not drawn: $(row_of resize 25)"
[[ $(tm display -p -t resize '#{cursor_x},#{cursor_y}') == "11,18" ]] ||
  fail "the cursor is not after the typed text"

# Larger than needed: the screen stays at the top-left.
tm resize-window -t resize -x 100 -y 30
sleep 0.3
[[ $(row_of resize 1) == "$top" ]] || fail "at 100 x 30 row 1 is not the frame"
[[ -z $(row_of resize 30) ]] || fail "at 100 x 30 something is drawn below the screen"

finish
