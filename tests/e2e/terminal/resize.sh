#!/usr/bin/env bash
# A terminal below 80 x 25 gets a notice saying so and how to go on, and keys typed then only sound the bell; the
# screen comes back whole, with what was typed before, once the terminal is large enough. A
# larger terminal shows the screen in its middle.
source "$(dirname "$0")/demo_lib.sh"

start resize
tm send-keys -t resize -l "abc"
wait_for resize "Line: abc" || fail "typed text is not shown"

tm resize-window -t resize -x 60 -y 20
wait_for resize "The terminal must be at least 80 x 25; it is 60 x 20." ||
  fail "no notice at 60 x 20"
[[ $(screen_of resize | grep -c .) == 2 ]] || fail "the notice is not the only thing shown"
[[ $(row_of resize 2) == "Make it at least 80 x 25 to go on, or press Ctrl+C to end." ]] ||
  fail "the notice does not say how to go on: $(row_of resize 2)"
tm pipe-pane -t resize -o "cat >>$work/resize.bytes"
sleep 0.2
press resize d e
sleep 0.2
tm pipe-pane -t resize
bells=$(tr -cd '\a' <"$work/resize.bytes" | wc -c)
[[ $bells == 2 ]] || fail "two keys while too small rang $bells bells, expected 2"

tm resize-window -t resize -x 80 -y 24
wait_for resize "it is 80 x 24." || fail "no notice at 80 x 24"

tm resize-window -t resize -x 80 -y 25
wait_for resize "Line: abc" || fail "the text typed before the terminal was small is lost"
[[ $(row_of resize 19) == "Line: abc" ]] || fail "keys typed while small reached the program: $(row_of resize 19)"
top="╔$(printf '═%.0s' {1..78})╗"
[[ $(row_of resize 1) == "$top" ]] || fail "row 1 is not the whole frame: $(row_of resize 1)"
[[ $(row_of resize 3) == "╚$(printf '═%.0s' {1..78})╝" ]] || fail "row 3 is not the whole frame"
[[ $(row_of resize 12) == *"α ß Γ π"* ]] || fail "the glyph rows are not back"
[[ $(row_of resize 25) == *"■" ]] || fail "the bottom-right cell is not drawn: $(row_of resize 25)"
[[ $(tm display -p -t resize '#{cursor_x},#{cursor_y}') == "9,18" ]] ||
  fail "the cursor is not after the typed text"

# Larger than needed: the screen in the middle, 2 rows and 10 columns in.
tm resize-window -t resize -x 100 -y 30
wait_for resize "          $top" || fail "at 100 x 30 the frame is not 10 columns in"
[[ $(row_of resize 3) == "          $top" ]] || fail "at 100 x 30 row 3 is not the frame"
[[ -z $(row_of resize 1) && -z $(row_of resize 2) ]] || fail "at 100 x 30 rows 1 and 2 are not blank"
[[ -z $(row_of resize 28) && -z $(row_of resize 30) ]] || fail "at 100 x 30 the rows below are not blank"
[[ $(tm display -p -t resize '#{cursor_x},#{cursor_y}') == "19,20" ]] ||
  fail "at 100 x 30 the cursor is not after the typed text"

finish
