#!/usr/bin/env bash
# Keys typed after the program's last key are the shell's: after the Ctrl+C report, with the
# key that ends it typed 0.3 s after Ctrl+C, and after the normal end, with the last answer and
# a command arriving together. The program runs from an interactive bash, which must then run
# the command whole.
source "$(dirname "$0")/demo_lib.sh"
program=${2:?usage: $0 path/to/terminal_demo path/to/gallopometer}

# run NAME: an interactive bash in window NAME starts the program.
run() {
  tm new-window -d -n "$1" "bash --norc --noprofile -i"
  sleep 0.3
  tm send-keys -t "$1" "PS1='$ '; env LANG=C.UTF-8 $program 2>/dev/null" Enter
  wait_for "$1" "Press any key when you are ready to continue..." || fail "$1: no title screen"
  press "$1" Space
}

# answer NAME QUESTION TEXT
answer() {
  wait_for "$1" "$2" || fail "$1: never asked: $2"
  tm send-keys -t "$1" -l "$3"
  press "$1" Enter
}

# ran NAME WORD: the shell ran "echo WORD" whole.
ran() {
  for ((tries = 0; tries < 100; tries++)); do
    screen_of "$1" | grep -qx "$2" && return
    sleep 0.05
  done
  fail "$1: the shell did not run 'echo $2' whole"
}

run report
wait_for report "Track where today's race is being run?" || fail "report: no track question"
tm send-keys -t report -l "Aqu"
press report C-c
sleep 0.3
tm send-keys -t report -l " echo abc"$'\r'
ran report abc

run normal
answer normal "Track where today's race is being run?" "Aqueduct"
answer normal "Today's date?" "Jan 5"
answer normal "Race number being handicapped?" "1"
answer normal "Length of the race being Handicapped?" "8"
answer normal "Name of Horse?" "Dobbin"
answer normal "Has this horse raced within the past 28 days (y/n)?" "y"
answer normal "Is the surface for today's race (1) dirt or (2) turf?" "1"
answer normal "Was the surface for this horse's last race (1) dirt or (2) turf?" "1"
answer normal "win its last race (y/n)?" "n"
answer normal "behind the leader (y/n)?" "n"
answer normal "finish second in its last race (y/n)?" "y"
answer normal "or more (y/n)?" "y"
wait_for normal "Press any key when you are ready to continue..." || fail "normal: no dismissal"
press normal Space
answer normal "Do you want to rate another horse in today's race (y/n)?" "n"
answer normal "Do you want to print a hard copy of these results (y/n)?" "n"
wait_for normal "Do you want to handicap another race on today's card (y/n)?" || fail "normal: no last question"
tm send-keys -t normal -l $'n\recho def\r'
ran normal def

finish
