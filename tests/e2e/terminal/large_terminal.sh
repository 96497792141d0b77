#!/usr/bin/env bash
# The program in a terminal larger than its screen: the screen in the middle, everything around
# it blank in the screen's black background, also where the terminal erases in the background
# colour (xterm) and where it does not (tmux); the notice of a too small terminal in the
# program's colours, not the terminal's; typing and editing there shows what it shows at
# 80 x 25, only moved.
source "$(dirname "$0")/demo_lib.sh"
program=${2:?usage: $0 path/to/terminal_demo path/to/gallopometer}

esc=$'\e'
frame="╔$(printf '═%.0s' {1..35})╗"

for term in tmux-256color xterm-256color; do
  tm new-window -d -n "$term" "env LANG=C.UTF-8 TERM=$term $program; sleep 3600"
  wait_for "$term" "Press any key when you are ready to continue..." || fail "$term: no title"
  tm resize-window -t "$term" -x 100 -y 32
  wait_for "$term" "$(printf '%30s' '')$frame" || fail "$term: the screen did not move"
  sleep 0.2
  # 100 x 32: 3 rows above the screen, 4 below, 10 columns on either side.
  [[ $(row_of "$term" 4) == "$(printf '%30s' '')$frame" ]] ||
    fail "$term: row 4 is not the title's frame 30 columns in: $(row_of "$term" 4)"
  [[ $(row_of "$term" 26) == "$(printf '%27s' '')Press any key when you are ready to continue..." ]] ||
    fail "$term: the title's last line is not on row 26: $(row_of "$term" 26)"
  for row in 1 2 3 29 30 31 32; do
    [[ -z $(row_of "$term" "$row") ]] || fail "$term: row $row is not blank"
  done
  coloured=$(tm capture-pane -e -p -N -t "$term")
  if [[ $term == tmux-256color ]]; then
    # Every blank is written: the whole terminal from its first cell is black, and no cell goes
    # back to the terminal's own background.
    [[ $coloured == "${esc}[37m${esc}[40m"* ]] || fail "$term: the first cell is not black"
    [[ $coloured != *"${esc}[49m"* && $coloured != *"${esc}[0m"* && $coloured != *"${esc}[m"* ]] ||
      fail "$term: some cells are in the terminal's own background"
  else
    # One clear in black does it; tmux shows the cleared cells of a row only up to the last
    # one drawn, here the 10 columns left of the screen.
    [[ $(sed -n 4p <<<"$coloured") == "${esc}[40m          ${esc}[96m"* ]] ||
      fail "$term: the 10 columns left of the screen are not black"
  fi

  tm resize-window -t "$term" -x 70 -y 20
  wait_for "$term" "The terminal must be at least 80 x 25; it is 70 x 20." ||
    fail "$term: no notice at 70 x 20"
  [[ $(tm capture-pane -e -p -t "$term" | head -n 1) == \
    "${esc}[37m${esc}[40mThe terminal must be at least 80 x 25; it is 70 x 20."* ]] ||
    fail "$term: the notice is not grey on black"
  tm resize-window -t "$term" -x 80 -y 25
  wait_for "$term" "Press any key" || fail "$term: the screen did not come back at 80 x 25"
  [[ $(row_of "$term" 1) == "$(printf '%20s' '')$frame" ]] ||
    fail "$term: at 80 x 25 the screen is not at the top-left"
done

# same_as_fit TERM: the large window shows the 80 x 25 one's rows and cursor, 3 rows down and
# 10 columns in.
same_as_fit() {
  local fit big row
  fit=$(screen_of "$1-fit")
  big=$(screen_of "$1-big")
  for ((row = 1; row <= 25; row++)); do
    local expected
    expected=$(sed -n "${row}p" <<<"$fit")
    [[ -n $expected ]] && expected="          $expected"
    [[ $(sed -n "$((row + 3))p" <<<"$big") == "$expected" ]] ||
      fail "$1: row $row differs at 100 x 32: '$(sed -n "$((row + 3))p" <<<"$big")'"
  done
  local x y
  read -r x y < <(tm display -p -t "$1-fit" '#{cursor_x} #{cursor_y}')
  [[ $(tm display -p -t "$1-big" '#{cursor_x} #{cursor_y}') == "$((x + 10)) $((y + 3))" ]] ||
    fail "$1: the cursor is not where it is at 80 x 25, moved"
}

# both TERM KEYS...: the same keys (send-keys arguments) to both windows.
both() {
  local term=$1
  shift
  tm send-keys -t "$term-fit" "$@"
  tm send-keys -t "$term-big" "$@"
  sleep 0.3
}

for term in tmux-256color xterm-256color; do
  tm new-window -d -n "$term-fit" "env LANG=C.UTF-8 TERM=$term $program; sleep 3600"
  tm new-window -d -n "$term-big" "env LANG=C.UTF-8 TERM=$term $program; sleep 3600"
  # Made larger once its first screen is whole, as the first loop does: what is looked at here
  # is the screen moved, not a resize while the program asks the terminal about UTF-8.
  wait_for "$term-big" "Press any key" || fail "$term: no title screen before the resize"
  tm resize-window -t "$term-big" -x 100 -y 32
  wait_for "$term-fit" "Press any key" && wait_for "$term-big" "$(printf '%30s' '')$frame" ||
    fail "$term: no title screens, or not in the middle"
  both "$term" Space
  both "$term" -l "Aqueduct"
  both "$term" BSpace Home
  both "$term" -l "X"
  both "$term" End Left DC
  same_as_fit "$term"
  both "$term" Enter
  both "$term" -l "Jan 5"
  both "$term" Enter
  for answer in 1 8 Dobbin y 1 1 n n n; do
    both "$term" -l "$answer"
    both "$term" Enter
  done
  same_as_fit "$term"
  both "$term" -l "abc def"
  both "$term" C-Left Escape
  both "$term" -l "y"
  same_as_fit "$term"
done

finish
