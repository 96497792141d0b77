#!/usr/bin/env bash
# The program while its terminal is too small: keys only sound the bell and answer nothing, the
# title screen included; made large enough again, it shows the same screen and question.
source "$(dirname "$0")/demo_lib.sh"
program=${2:?usage: $0 path/to/terminal_demo path/to/gallopometer}

bells() { tr -cd '\a' <"$work/small.bytes" | wc -c; }
shrink() { tm resize-window -t small -x 80 -y 24; wait_for small "it is 80 x 24." || fail "no notice at 80 x 24"; }
grow() { tm resize-window -t small -x 80 -y 25; }

tm new-window -d -n small "env LANG=C.UTF-8 $program; echo \$? >$work/small.status; sleep 3600"
wait_for small "Press any key when you are ready to continue..." || fail "no title screen"
tm pipe-pane -t small -o "cat >>$work/small.bytes"
sleep 0.2

shrink
press small Space Enter
sleep 0.2
[[ $(bells) == 2 ]] || fail "two keys on the small title screen rang $(bells) bells, expected 2"
grow
wait_for small "GALLOPOMETER WAGERWISER NOVALEX" || fail "the title screen did not come back"
shows small "Track where" && fail "a key while small skipped the title screen"
press small Space

answer() {
  wait_for small "$1" || fail "never asked: $1"
  tm send-keys -t small -l "$2"
  press small Enter
}
answer "Track where today's race is being run?" "Aqueduct"
answer "Today's date?" "Jan 5"
answer "Race number being handicapped?" "1"
answer "Length of the race being Handicapped?" "8"
answer "Name of Horse?" "Blind"
wait_for small "Has this horse raced within the past 28 days (y/n)?" || fail "no first question"
tm send-keys -t small -l "y"
sleep 0.2
before=$(bells)

shrink
press small Enter Enter Enter Left
tm send-keys -t small -l "n"
sleep 0.2
[[ $(($(bells) - before)) == 5 ]] ||
  fail "five keys while small rang $(($(bells) - before)) bells, expected 5"
grow
wait_for small "Has this horse raced within the past 28 days (y/n)? y" ||
  fail "the question and its typed answer did not come back"
[[ $(screen_of small | grep -c "(y/n)?") == 1 ]] || fail "a question was answered while small"
[[ $(tm display -p -t small '#{cursor_flag}') == 1 ]] || fail "the typing cursor is not shown"

# Typing goes on where it was.
press small BSpace
tm send-keys -t small -l "n"
press small Enter
wait_for small "allowance horse (y/n)?" || fail "the answer after growing was not taken"
[[ $(bells) == $((before + 5)) ]] || fail "keys rang the bell once the terminal was large enough"

finish
