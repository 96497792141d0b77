# Shared by the terminal's end-to-end scripts (sourced, not run): the demo program run in windows
# of the test's tmux server (tmux_lib.sh), 80 x 25, and checks on what they show.
# The first argument of every script is the demo program.

command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }
demo=${1:?usage: $0 path/to/terminal_demo}
source "$(dirname "${BASH_SOURCE[0]}")/../tmux_lib.sh"
# The checks go on past a command that fails; the first check that fails ends the script.
set +e +o pipefail
work=$E2E_DIR

cat >>"$work/tmux.conf" <<'CONF'
set -g default-terminal tmux-256color
set -g history-limit 0
CONF
# A window that outlives the tests keeps the server up between them.
tmux_ new-session -d -s keep -x 80 -y 25 "sleep 3600"

tm() { tmux_ "$@"; }
fail() { e2e_fail "$@"; }

finish() {
  echo "all checks passed"
  exit 0
}

# start NAME [env arguments...]: runs the demo in a new 80 x 25 window NAME, inside a shell that
# notes the terminal modes before and after, and the demo's exit status. The window then stays
# as the demo left it (a dead pane would not show the cursor).
start() {
  local name=$1
  shift
  local environment="${*:-LANG=C.UTF-8}"
  local script="$work/$name.sh"
  cat >"$script" <<SCRIPT
stty -g >"$work/$name.before"
env $environment "$demo"
echo \$? >"$work/$name.status"
stty -g >"$work/$name.after"
echo "SHELL IS BACK"
exec sleep 3600
SCRIPT
  tm new-window -d -n "$name" "bash $script"
  wait_for "$name" "TERMINAL DEMO" || fail "$name: the demo did not draw its frame"
  # The glyphs beyond ASCII follow once the terminal has said whether it takes UTF-8, within
  # 200 ms.
  sleep 0.3
}

screen_of() { e2e_screen "$1"; }
row_of() { screen_of "$1" | sed -n "${2}p"; }
shows() { e2e_shows "$1" "$2"; }

# wait_for NAME TEXT: waits for TEXT to appear in the window; false if it never does.
wait_for() { e2e_await "$1" "$2"; }

# press NAME KEY...: tmux key names, one at a time, so that each arrives on its own.
press() {
  local name=$1 key
  shift
  for key in "$@"; do
    tm send-keys -t "$name" "$key"
    sleep 0.06
  done
}

demo_pid() { pgrep -P "$(tm display -p -t "$1" '#{pane_pid}')" -x "$(basename "$demo")"; }

# ended NAME STATUS [same-screen]: the demo ended with STATUS and gave the terminal back as it
# found it. "same-screen" is for terminals without an alternate screen, where the demo's screen
# stays.
ended() {
  local name=$1 status=$2 screen=${3:-}
  wait_for "$name" "SHELL IS BACK" || { fail "$name: the shell did not come back"; return; }
  [[ $(cat "$work/$name.status") == "$status" ]] ||
    fail "$name: exit status $(cat "$work/$name.status"), expected $status"
  cmp -s "$work/$name.before" "$work/$name.after" ||
    fail "$name: terminal modes changed: $(cat "$work/$name.before") -> $(cat "$work/$name.after")"
  local flags
  flags=$(tm display -p -t "$name" '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}')
  [[ $flags == "0 1 0" ]] ||
    fail "$name: alternate screen, cursor shown, keypad mode are '$flags', expected '0 1 0'"
  [[ $screen == same-screen ]] || ! shows "$name" "TERMINAL DEMO" ||
    fail "$name: the demo's screen is still showing"
}
