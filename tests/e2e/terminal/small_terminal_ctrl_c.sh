#!/usr/bin/env bash
# Ctrl+C on the notice of a terminal too small ends the program at once: the terminal given
# back, exit status 1, the card so far kept with the --resume hint on standard error, and
# --resume in a large enough terminal takes it up where it was.
source "$(dirname "$0")/demo_lib.sh"
program=${2:?usage: $0 path/to/terminal_demo path/to/gallopometer}

tm new-window -d -n small "env LANG=C.UTF-8 $program 2>$work/stderr; echo \$? >$work/status; sleep 3600"
wait_for small "Press any key when you are ready to continue..." || fail "no title screen"
press small Space
wait_for small "Track where today's race is being run?" || fail "no track question"
tm send-keys -t small -l "Aqueduct"
press small Enter
wait_for small "Today's date?" || fail "no date question"
tm resize-window -t small -x 80 -y 24
wait_for small "it is 80 x 24." || fail "no notice at 80 x 24"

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

finish
