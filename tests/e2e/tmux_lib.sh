# Helpers for driving programs in a private tmux server, shared by every end-to-end script
# (sourced, not run). E2E_NAME names the test (the script's name when unset); the session
# "main", 80 x 25, is where e2e_start runs the program. A check that fails calls e2e_fail,
# which shows what the terminal shows and ends the script.

set -euo pipefail
E2E_NAME=${E2E_NAME:-$(basename "$0" .sh)}
E2E_DIR=$(mktemp -d)
# The key journals of the runs stay in the test's own folder.
export XDG_STATE_HOME="$E2E_DIR/state"
E2E_SOCKET="gallo-$E2E_NAME-$$"
export LANG=C.UTF-8
# Read when the server starts; a script may add settings before its first window.
echo "set -g escape-time 10" >"$E2E_DIR/tmux.conf"

tmux_() { tmux -L "$E2E_SOCKET" -f "$E2E_DIR/tmux.conf" "$@"; }

e2e_cleanup() {
  tmux_ kill-server 2>/dev/null || true
  # A killed tmux server leaves its socket behind.
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# Starts a command in the session; its exit status lands in $E2E_DIR/status.
e2e_start() {
  local command="$1"
  tmux_ new-session -d -s main -x 80 -y 25 "$command; echo \$? > $E2E_DIR/status; sleep 600"
}

# The screen of a window (the session "main" by default).
e2e_screen() { tmux_ capture-pane -p -t "${1:-main}"; }

e2e_fail() {
  echo "FAIL ($E2E_NAME): $*" >&2
  local window
  for window in $(tmux_ list-windows -a -F '#{session_name}:#{window_index}' 2>/dev/null); do
    echo "---- screen of $window ----" >&2
    e2e_screen "$window" >&2 || true
  done
  exit 1
}

e2e_shows() { e2e_screen "$1" | grep -qF -- "$2"; }

# Waits (up to 10 s) until the window shows the text; false if it never does.
e2e_await() {
  for _ in $(seq 1 200); do
    e2e_shows "$1" "$2" && return 0
    sleep 0.05
  done
  return 1
}

# Waits until the screen shows the text.
e2e_wait_for() { e2e_await main "$1" || e2e_fail "never showed: $1"; }

# Waits until the program has ended and checks its exit status.
e2e_expect_status() {
  local expected="$1"
  for _ in $(seq 1 200); do
    if [ -s "$E2E_DIR/status" ]; then
      local status
      status=$(cat "$E2E_DIR/status")
      [ "$status" = "$expected" ] || e2e_fail "exit status $status, expected $expected"
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "the program did not end"
}

# Types text and Enter once the screen shows the prompt.
e2e_answer() {
  local prompt="$1" text="$2"
  e2e_wait_for "$prompt"
  [ -z "$text" ] || tmux_ send-keys -t main -l -- "$text"
  tmux_ send-keys -t main Enter
}

e2e_key() { tmux_ send-keys -t main "$@"; }

# Row n (1-based) of the screen.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# The program's process: the child of the shell that runs the window's command.
e2e_program_pid() { pgrep -P "$(tmux_ display -p -t "${1:-main}" '#{pane_pid}')" | head -n 1; }

# The cursor as "row column", counted from 0.
e2e_cursor() { tmux_ display -p -t main '#{cursor_y} #{cursor_x}'; }

# Ends the session, whatever still runs in it, so that e2e_start can start the next run.
e2e_end_session() {
  tmux_ kill-session -t main 2>/dev/null || true
  rm -f "$E2E_DIR/status"
}

# The key journals kept in the test's state folder, one a line.
e2e_journals() { ls "$XDG_STATE_HOME/gallopometer" 2>/dev/null | grep '\.journal$' || true; }
