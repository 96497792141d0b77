#!/usr/bin/env bash
# A stop from outside (SIGTSTP) gives the shell its terminal back, in its own colours, and
# continuing (fg) draws the whole screen again with what was typed. This needs a shell with
# job control: the demo runs in an interactive bash. The Linux console has no alternate
# screen to hide the demo's colours behind.
source "$(dirname "$0")/demo_lib.sh"

for term in tmux-256color linux; do
  alternate=$([[ $term == linux ]] && echo 0 || echo 1)
  tm new-window -d -n "$term" "bash --norc --noprofile -i"
  sleep 0.3
  tm send-keys -t "$term" "PS1='$ '; stty -g >$work/$term.before" Enter
  tm send-keys -t "$term" "env LANG=C.UTF-8 TERM=$term $demo" Enter
  wait_for "$term" "TERMINAL DEMO" || fail "$term: the demo did not start"
  tm send-keys -t "$term" -l "abc"
  wait_for "$term" "Line: abc" || fail "$term: typed text is not shown"

  kill -TSTP "$(demo_pid "$term")"
  wait_for "$term" "Stopped" || fail "$term: the demo did not stop"
  flags=$(tm display -p -t "$term" '#{alternate_on} #{cursor_flag}')
  [[ $flags == "0 1" ]] || fail "$term: while stopped, alternate screen and cursor are '$flags'"
  tm send-keys -t "$term" "echo PLAIN" Enter
  wait_for "$term" "PLAIN" || fail "$term: the shell does not answer while the demo is stopped"
  # From the stop's message on, no colour nor bold (tmux shows only changes of colour).
  tm capture-pane -e -p -t "$term" | sed -n '/Stopped/,$p' |
    grep -qE $'\e\\[(1|5|3[0-7]|4[0-7]|9[0-7])m' &&
    fail "$term: while stopped, the shell's text is not in its own colours"

  tm send-keys -t "$term" "clear; fg" Enter
  wait_for "$term" "Line: abc" || fail "$term: the screen did not come back"
  [[ $(row_of "$term" 1) == "╔"*"╗" && $(row_of "$term" 25) == *"■" ]] ||
    fail "$term: after fg the screen is not whole: $(row_of "$term" 1)"
  [[ $(tm display -p -t "$term" '#{alternate_on} #{cursor_x},#{cursor_y}') == "$alternate 9,18" ]] ||
    fail "$term: after fg the cursor is not after the typed text"
  tm send-keys -t "$term" -l "d"
  wait_for "$term" "Line: abcd" || fail "$term: typing after fg is not shown"

  tm send-keys -t "$term" q
  # The shell must have its terminal back before it is asked for the modes, and have answered
  # before they are compared; a loaded machine takes its time over both.
  for ((tries = 0; tries < 100; tries++)); do demo_pid "$term" >/dev/null || break; sleep 0.05; done
  tm send-keys -t "$term" "stty -g >$work/$term.after" Enter
  for ((tries = 0; tries < 100; tries++)); do [[ -s $work/$term.after ]] && break; sleep 0.05; done
  cmp -s "$work/$term.before" "$work/$term.after" || fail "$term: terminal modes changed"
  tm kill-window -t "$term"
done

finish
