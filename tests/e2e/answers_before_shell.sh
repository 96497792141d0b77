#!/usr/bin/env bash
# The terminal's answers to the questions asked at the start never reach the shell: a card file
# run to its end in a few milliseconds, from an interactive bash, leaves the shell's line empty
# and the next command runs whole; a run that ends long after the answers came does not wait.
E2E_NAME=answers-before-shell
source "$(dirname "$0")/session_lib.sh"
program="$1"
card="$E2E_DIR/card.txt"

e2e_start "$program"
session_race_up_to_its_table
session_another_horse n
session_hard_copy n
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
e2e_end_session
"$program" --answers >"$card" || e2e_fail "--answers: $?"

# The card in an interactive bash: once the prompt is back, the shell's line holds nothing, and
# a command typed there runs whole.
tmux_ new-session -d -s main -x 80 -y 25 "bash --norc --noprofile -i"
sleep 0.3
tmux_ send-keys -t main "PS1='$ '; $program --card $card 2>/dev/null; echo ended \$?" Enter
e2e_wait_for "ended 0"
sleep 0.5
line=$(e2e_screen | grep -A1 -x "ended 0" | tail -n 1)
[ "${line%% }" = "$" ] || e2e_fail "the shell's line holds: $line"
tmux_ send-keys -t main "echo typed after" Enter
e2e_wait_for "typed after"
e2e_screen | grep -qx "typed after" || e2e_fail "the next command did not run whole"
echo "answers before the shell: ok"
