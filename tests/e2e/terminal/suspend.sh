#!/usr/bin/env bash
# Ctrl+Z (the terminal's suspend character) suspends the program as a stop from outside does,
# and is never typed into the answer: continued, the same screen comes back, the answer as it
# was. It runs from an interactive bash, whose job control takes the terminal while it is
# stopped and gives it back with the SIGCONT of fg.
source "$(dirname "$0")/demo_lib.sh"
program=${2:?usage: $0 path/to/terminal_demo path/to/gallopometer}

tm new-window -d -n z "bash --norc --noprofile -i"
sleep 0.3
tm send-keys -t z "PS1='$ '; env LANG=C.UTF-8 $program" Enter
wait_for z "Press any key when you are ready to continue..." || fail "no title screen"
press z Space
wait_for z "Track where today's race is being run?" || fail "no track question"
tm send-keys -t z -l "Night Owl"
wait_for z "run? Night Owl" || fail "the typed answer is not shown"
pid=$(pgrep -P "$(tm display -p -t z '#{pane_pid}')" -f gallopometer | head -n 1)
[[ -n $pid ]] || fail "no program process"

press z C-z
for ((tries = 0; tries < 100; tries++)); do
  [[ $(awk '{print $3}' "/proc/$pid/stat") == T ]] && break
  sleep 0.05
done
[[ $(awk '{print $3}' "/proc/$pid/stat") == T ]] || fail "Ctrl+Z did not stop the program"
wait_for z "Stopped" || fail "the shell does not have the terminal"
[[ $(tm display -p -t z '#{alternate_on}') == 0 ]] || fail "stopped, the terminal was not given back"

tm send-keys -t z "fg" Enter
wait_for z "run? Night Owl" || fail "continued, the screen did not come back"
[[ $(tm display -p -t z '#{alternate_on}') == 1 ]] || fail "continued, not on the program's screen"
shows z "→" && fail "Ctrl+Z was typed into the answer"
tm send-keys -t z -l "s"
press z Enter
wait_for z "Today's date?" || fail "typing after the stop is not taken"
shows z "run? Night Owls" || fail "the answer is not the one typed"

finish
