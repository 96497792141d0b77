#!/usr/bin/env bash
# Keys arrive as the PC keys they stand for, in order, under the usual terminal types.
# The demo shows each key as its code ("13") or as 0 and its scan code ("0;115").
source "$(dirname "$0")/demo_lib.sh"

# check NAME EXPECTED KEY...: presses the keys and expects the demo's key row to end so.
check() {
  local name=$1 expected=$2
  shift 2
  press "$name" "$@"
  sleep 0.1
  local row
  row=$(row_of "$name" 17 | sed 's/ *$//')
  [[ $row == *" $expected" ]] || fail "$name: keys $* gave '$row', expected '... $expected'"
}

for term in tmux-256color xterm-256color screen linux; do
  start "$term" LANG=C.UTF-8 "TERM=$term"
  [[ $(row_of "$term" 1) == "╔"*"╗" && $(row_of "$term" 25) == *"■" ]] ||
    fail "$term: the screen is not drawn whole, corners included"
  check "$term" "0;115 0;116 0;71 0;79" C-Left C-Right Home End
  check "$term" "0;119 0;117 0;132 0;118" C-Home C-End C-PPage C-NPage
  check "$term" "0;72 0;80 0;75 0;77" Up Down Left Right
  check "$term" "0;82 0;83 0;73 0;81" IC DC PPage NPage
  check "$term" "0;59 0;63 0;68 0;133 0;134" F1 F5 F10 F11 F12
  check "$term" "13 10 8 8 9 0;15" Enter C-j BSpace C-h Tab BTab
  press "$term" q
  # The Linux console has no alternate screen: the last screen stays.
  ended "$term" 0 "$([[ $term == linux ]] && echo same-screen)"
done

start keys
# A lone Escape waits 100 ms for the rest of a sequence before it counts as the Esc key; the
# next key comes only once it has.
tm send-keys -t keys Escape
wait_for keys "Keys: 27" || fail "keys: a lone Escape is not the Esc key"
check keys "0;30 0;16 0;50 0;120 0;129" M-a M-q M-m M-1 M-0
check keys "1 2 3 28 29" C-a C-b C-c 'C-\' 'C-]'
# Ctrl+Z is no key: it suspends (suspend.sh).
# Typed characters arrive as their code page 437 bytes; those it lacks only sound the bell.
tm send-keys -t keys -l "é½░€☺z"
sleep 0.2
[[ $(row_of keys 17 | sed 's/ *$//') == *" 130 171 176 122" ]] ||
  fail "typed characters: $(row_of keys 17)"
wait_for keys "Line: é½░z" || fail "typed characters are not shown in the line"
press keys q
ended keys 0

finish
