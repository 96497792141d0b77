#!/usr/bin/env bash
# A terminal type the program cannot draw on is refused before the terminal is touched: one line
# on standard error that says why, status 2, nothing drawn, the modes as they were.
source "$(dirname "$0")/demo_lib.sh"

cases=(
  "unknown|TERM=no-such-terminal|gallopometer: the terminal type \"no-such-terminal\" is not known"
  "unset|-u TERM|gallopometer: TERM is not set: the terminal type is not known"
  "empty|TERM=|gallopometer: TERM is not set: the terminal type is not known"
  "dumb|TERM=dumb|gallopometer: this terminal cannot move its cursor to draw the screen"
  "hardcopy|TERM=lpr|gallopometer: this terminal cannot move its cursor to draw the screen"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name environment expected <<<"$case"
  cat >"$work/$name.sh" <<SCRIPT
stty -g >"$work/$name.before"
env $environment LANG=C.UTF-8 "$demo" 2>"$work/$name.err"
echo \$? >"$work/$name.status"
stty -g >"$work/$name.after"
exec sleep 3600
SCRIPT
  tm new-window -d -n "$name" "bash $work/$name.sh"
  for ((tries = 0; tries < 100; tries++)); do [[ -s $work/$name.status ]] && break; sleep 0.05; done
  [[ $(cat "$work/$name.status") == 2 ]] || fail "$name: exit status $(cat "$work/$name.status")"
  [[ $(cat "$work/$name.err") == "$expected" ]] ||
    fail "$name: stderr is '$(cat "$work/$name.err")', expected '$expected'"
  cmp -s "$work/$name.before" "$work/$name.after" || fail "$name: the terminal modes changed"
  [[ -z $(tm capture-pane -p -t "$name" | tr -d '\n') ]] || fail "$name: the window shows something"
done

finish
