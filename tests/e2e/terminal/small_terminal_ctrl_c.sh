#!/usr/bin/env bash
# The notice of a terminal too small says how to go on, and whether the card is kept: before
# the first key there is no card yet. Ctrl+C on it ends the program at once: the terminal given
# back, exit status 1, the card so far kept with the --resume hint on standard error, and
# --resume in a large enough terminal takes it up where it was.
source "$(dirname "$0")/demo_lib.sh"
program=${2:?usage: $0 path/to/terminal_demo path/to/gallopometer}

tm new-window -d -n small "env LANG=C.UTF-8 $program 2>$work/stderr; echo \$? >$work/status; sleep 3600"
wait_for small "Press any key when you are ready to continue..." || fail "no title screen"
tm resize-window -t small -x 80 -y 24
wait_for small "it is 80 x 24." || fail "no notice at 80 x 24 on the title screen"
[[ $(row_of small 2) == "Make it at least 80 x 25 to go on, or press Ctrl+C to end." ]] ||
  fail "the notice does not say how to go on: $(row_of small 2)"
[[ -z $(row_of small 3) ]] || fail "the notice speaks of a card before there is one: $(row_of small 3)"
tm resize-window -t small -x 80 -y 25
wait_for small "Press any key when you are ready to continue..." || fail "no title screen again"
press small Space
wait_for small "Track where today's race is being run?" || fail "no track question"
tm send-keys -t small -l "Aqueduct"
press small Enter
wait_for small "Today's date?" || fail "no date question"
tm resize-window -t small -x 80 -y 24
wait_for small "it is 80 x 24." || fail "no notice at 80 x 24"
[[ $(row_of small 1) == "The terminal must be at least 80 x 25; it is 80 x 24." ]] ||
  fail "the notice's first line: $(row_of small 1)"
[[ $(row_of small 2) == "Make it at least 80 x 25 to go on, or press Ctrl+C to end: the card so far is" ]] ||
  fail "the notice does not say how to go on: $(row_of small 2)"
[[ $(row_of small 3) == "kept, and gallopometer --resume takes it up." ]] ||
  fail "the notice does not say the card is kept: $(row_of small 3)"

press small C-c
for ((tries = 0; tries < 100; tries++)); do [[ -s $work/status ]] && break; sleep 0.05; done
[[ $(cat "$work/status" 2>/dev/null) == 1 ]] || fail "Ctrl+C on the notice: status '$(cat "$work/status" 2>/dev/null)', expected 1"
[[ $(tm display -p -t small '#{alternate_on}') == 0 ]] || fail "the terminal was not given back"
grep -qF -- "gallopometer --resume" "$work/stderr" || fail "no --resume hint: $(cat "$work/stderr")"
[[ $(ls "$XDG_STATE_HOME/gallopometer" | grep -c '\.journal$') == 1 ]] || fail "the journal is not kept"
tm kill-window -t small

tm new-window -d -n again "env LANG=C.UTF-8 $program --resume; sleep 3600"
wait_for again "Today's date?" || fail "--resume did not come back to the date"
shows again "run? Aqueduct" || fail "--resume lost the track"
tm kill-window -t again

# Where no journal can be kept, the notice says that the card would be lost.
printf 'not a folder' >"$work/state-file"
tm new-window -d -n lost "env LANG=C.UTF-8 XDG_STATE_HOME=$work/state-file $program 2>/dev/null; sleep 3600"
wait_for lost "Press any key when you are ready to continue..." || fail "no title screen"
press lost Space
wait_for lost "Track where today's race is being run?" || fail "no track question"
tm resize-window -t lost -x 80 -y 24
wait_for lost "it is 80 x 24." || fail "no notice at 80 x 24"
[[ "$(row_of lost 2) $(row_of lost 3)" == "Make it at least 80 x 25 to go on, or press Ctrl+C to end: no journal is kept, so the card so far would be lost." ]] ||
  fail "the notice does not say the card would be lost: $(row_of lost 2) $(row_of lost 3)"

# A card file's answers are as good as typed ones: the card so far is kept.
printf '# a card\nnumber\trace\thorse\tquestion\tanswer\n1\t\t\t%s\t"Aqueduct"\n' \
  "Track where today's race is being run?" >"$work/card.txt"
tm new-window -d -n fed "env LANG=C.UTF-8 $program --card $work/card.txt 2>/dev/null; sleep 3600"
wait_for fed "Today's date?" || fail "--card: no date question"
tm resize-window -t fed -x 80 -y 24
wait_for fed "it is 80 x 24." || fail "--card: no notice at 80 x 24"
[[ $(row_of fed 3) == "kept, and gallopometer --resume takes it up." ]] ||
  fail "--card: the notice does not say the card is kept: $(row_of fed 2) $(row_of fed 3)"
tm kill-window -t fed

finish
