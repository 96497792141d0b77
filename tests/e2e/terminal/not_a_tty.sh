#!/usr/bin/env bash
# Without a terminal on standard input or output: one line on standard error, status 2,
# nothing drawn.
source "$(dirname "$0")/demo_lib.sh"

echo abc >"$work/input"
LANG=C.UTF-8 "$demo" <"$work/input" >"$work/out" 2>"$work/err"
status=$?
[[ $status == 2 ]] || fail "stdin from a file: exit status $status"
[[ $(cat "$work/err") == "gallopometer: standard input and output are not a terminal" ]] ||
  fail "stdin from a file: stderr is '$(cat "$work/err")'"
[[ ! -s $work/out ]] || fail "stdin from a file: something was written to standard output"

# Standard input is the terminal, standard output a file.
cat >"$work/to_file.sh" <<SCRIPT
LANG=C.UTF-8 "$demo" >"$work/out2" 2>"$work/err2"
echo \$? >"$work/status2"
exec sleep 3600
SCRIPT
tm new-window -d -n tofile "bash $work/to_file.sh"
for ((tries = 0; tries < 100; tries++)); do [[ -s $work/status2 ]] && break; sleep 0.05; done
[[ $(cat "$work/status2") == 2 ]] || fail "stdout to a file: exit status $(cat "$work/status2")"
[[ $(cat "$work/err2") == "gallopometer: standard output is not a terminal" ]] ||
  fail "stdout to a file: stderr is '$(cat "$work/err2")'"
[[ ! -s $work/out2 ]] || fail "stdout to a file: something was written to it"
[[ -z $(tm capture-pane -p -t tofile | tr -d '\n') ]] || fail "stdout to a file: the window shows something"

finish
