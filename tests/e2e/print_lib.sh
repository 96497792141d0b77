# Helpers for the printing tests: the real program in tmux (tmux_lib.sh), printing to a private
# CUPS scheduler of its own whose one queue, "gallo", writes each job to a file.
# Source this file with E2E_NAME set and the program's path as $1.

source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
program="$1"
PRINT_CUPSD="$(cd "$(dirname "${BASH_SOURCE[0]}")/../cups" && pwd)/private_cupsd.sh"
# The tool that sets a queue's state reasons; built beside the program.
: "${GALLO_STATE_REASONS_TOOL:=$(dirname "$program")/console/cups/cups_state_reasons}"
export GALLO_STATE_REASONS_TOOL
PRINT_CUPS_DIR=

print_cleanup() {
  print_stop_scheduler
  e2e_cleanup
  # A killed tmux server leaves its socket behind.
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
}
trap print_cleanup EXIT
trap 'exit 1' INT TERM HUP

# Starts a fresh scheduler (stopping the one before); "--no-default" leaves it without a default
# destination. Skips the test (77) when CUPS is not installed.
# shellcheck disable=SC2120 # its one option is optional
print_start_scheduler() {
  print_stop_scheduler
  # Not inside E2E_DIR: the queue's filter runs as user lp and must reach the directory.
  PRINT_CUPS_DIR=$(mktemp -d /tmp/gallo-cups-XXXXXX)
  local started status=0
  started=$(sh "$PRINT_CUPSD" start "$PRINT_CUPS_DIR" "$@") || status=$?
  if [ "$status" = 77 ]; then
    echo "SKIP ($E2E_NAME): CUPS is not installed" >&2
    exit 77
  fi
  [ "$status" = 0 ] || e2e_fail "the private CUPS scheduler did not start (status $status)"
  eval "$started"
  PRINT_OUT="$PRINT_CUPS_DIR/out"
}

print_stop_scheduler() {
  [ -z "$PRINT_CUPS_DIR" ] || sh "$PRINT_CUPSD" stop "$PRINT_CUPS_DIR" || true
  PRINT_CUPS_DIR=
}

# disable, reject, or reasons KEYWORDS: a fault of the queue, as private_cupsd.sh makes it.
print_queue() {
  if [ "$1" = reasons ] && [ ! -x "$GALLO_STATE_REASONS_TOOL" ]; then
    e2e_fail "no state-reasons tool at $GALLO_STATE_REASONS_TOOL (build cups_state_reasons)"
  fi
  sh "$PRINT_CUPSD" "$1" "$PRINT_CUPS_DIR" "${@:2}" || e2e_fail "could not $* the queue"
}

# Starts the program on a fresh tmux server, pointed at the scheduler alone: no destination
# from the user's settings. Its pid lands in $E2E_DIR/pid, its standard error in $E2E_DIR/stderr.
print_start_program() {
  tmux_ kill-server 2>/dev/null || true
  rm -f "$E2E_DIR/status" "$E2E_DIR/pid" "$E2E_DIR/stderr"
  local quoted
  printf -v quoted %q "$program"
  e2e_start "env -u LPDEST -u PRINTER HOME=$E2E_DIR CUPS_SERVER=$CUPS_SERVER \
CUPS_SERVERROOT=$PRINT_CUPS_DIR sh -c 'echo \$\$ >$E2E_DIR/pid && exec \"\$0\"' $quoted \
2>$E2E_DIR/stderr"
  for _ in $(seq 1 100); do
    [ -s "$E2E_DIR/pid" ] && return 0
    sleep 0.05
  done
  e2e_fail "the program did not start"
}

print_pid() { cat "$E2E_DIR/pid"; }

alternate_screen() { tmux_ display -p -t main '#{alternate_on}'; }

# The program ends with the error report of the message: on its screen, then after a key with
# exit status 1, the terminal given back, and the report's line on standard error.
print_expect_report() {
  local message="$1"
  local line="^$message in module .{8} at address [0-9A-F]{4}:[0-9A-F]{4}\$"
  e2e_wait_for "$message in module "
  e2e_wait_for "Hit any key to return to system"
  e2e_screen | grep -E -- "$line" >/dev/null || e2e_fail "the report line is not in its form"
  [ "$(alternate_screen)" = 1 ] || e2e_fail "the report is not on the program's screen"
  [ ! -s "$E2E_DIR/stderr" ] || e2e_fail "standard error written before the terminal was given back"
  # The report throws away keys typed during its short pause: press one until the program ends.
  for _ in $(seq 1 25); do
    [ -s "$E2E_DIR/status" ] && break
    e2e_key Space
    sleep 0.2
  done
  e2e_expect_status 1
  [ "$(alternate_screen)" = 0 ] || e2e_fail "the terminal was not given back"
  grep -qE -- "$line" "$E2E_DIR/stderr" ||
    e2e_fail "standard error does not hold the report: $(cat "$E2E_DIR/stderr")"
}

# The two title screens, the track and the date.
print_open_day() {
  local track="$1" date="$2"
  e2e_wait_for "Press any key when you are ready to continue..."
  e2e_key Space
  e2e_answer "Track where today's race is being run?" "$track"
  e2e_answer "Today's date?" "$date"
}

print_race_details() {
  local number="$1" length="$2"
  e2e_answer "Race number being handicapped?" "$number"
  e2e_answer "Length of the race being Handicapped?" "$length"
}

# A horse with form unconfirmed (" U"), one rated race worth 22 Ability Points and high early
# speed (6 points in a race of 6 1/2 furlongs or less). The race must be that short.
print_rated_horse() {
  e2e_answer "Name of Horse?" "$1"
  e2e_answer "Has this horse raced within the past 28 days (y/n)?" "n"
  e2e_answer "allowance horse (y/n)?" "n"
  e2e_answer "Length of race for which Ability Speed is being computed?" "4"
  e2e_answer "Time after 4 furlongs (in seconds and fifths)?" "46.2"
  e2e_answer "Time at end of race (in seconds and fifths)?" "70.1"
  e2e_answer "Lengths behind leader after 4 furlongs?" "3"
  e2e_answer "Lengths behind leader at end of race?" "1"
  e2e_answer "Do you want to rate another race for this horse (y/n)?" "n"
  e2e_answer "call in at least half of the races shown in the past performances (y/n)?" "y"
  e2e_wait_for "Press any key when you are ready to continue..."
  e2e_key Space
}

# A horse dismissed for dropping too much in class ("NQ").
print_dismissed_horse() {
  e2e_answer "Name of Horse?" "$1"
  e2e_answer "Has this horse raced within the past 28 days (y/n)?" "y"
  e2e_answer "Is the surface for today's race (1) dirt or (2) turf?" "1"
  e2e_answer "Was the surface for this horse's last race (1) dirt or (2) turf?" "1"
  e2e_answer "win its last race (y/n)?" "n"
  e2e_answer "behind the leader (y/n)?" "n"
  e2e_answer "finish second in its last race (y/n)?" "y"
  e2e_answer "or more (y/n)?" "y"
  e2e_wait_for "is dropping too much in class, indicating"
  e2e_wait_for "Press any key when you are ready to continue..."
  e2e_key Space
}

print_another_horse() {
  e2e_answer "Do you want to rate another horse in today's race (y/n)?" "$1"
}

print_hard_copy_answer() {
  e2e_answer "Do you want to print a hard copy of these results (y/n)?" "$1"
}

# Waits (up to 10 s) until the queue has completed this many jobs.
print_wait_for_jobs() {
  local expected="$1" count=0
  for _ in $(seq 1 200); do
    count=$(lpstat -W completed -o gallo 2>/dev/null | wc -l)
    [ "$count" -ge "$expected" ] && break
    sleep 0.05
  done
  [ "$count" = "$expected" ] || e2e_fail "$count completed print jobs, expected $expected"
}

# Fails with both byte dumps unless the printer's output file holds exactly the expected bytes.
print_expect_output() {
  local expected="$1"
  [ -f "$PRINT_OUT" ] || e2e_fail "nothing was printed (no $PRINT_OUT)"
  if ! cmp -s "$expected" "$PRINT_OUT"; then
    echo "---- printed bytes differ from the expected (< expected, > printed) ----" >&2
    diff <(od -An -c -w16 "$expected") <(od -An -c -w16 "$PRINT_OUT") >&2 || true
    e2e_fail "the hard copy is not the expected bytes"
  fi
  local feeds
  feeds=$(tr -dc '\014' <"$PRINT_OUT" | wc -c)
  [ "$feeds" = 0 ] || e2e_fail "the hard copy holds $feeds form feeds"
}

# The expected bytes of a hard copy, piece by piece: every line starts at column 15 and ends
# with CR LF. The heading takes the race number in the number form (" 7 ").
hard_copy_heading() {
  local track="$1" date="$2" number="$3"
  printf '\r\n'
  printf '%14s*********  Gallopometer Wagerwiser Novalex  ********\r\n' ''
  printf '\r\n'
  printf '%14sTrack:     %s\r\n' '' "$track"
  printf '%14sDate:      %s\r\n' '' "$date"
  printf '%14sRace No.:   %d \r\n' '' "$number"
  printf '\r\n'
  printf '%14s                     Ability   Early   Form    Form\r\n' ''
  printf '%14sHorse                 Points   Speed  Points  Rating\r\n' ''
  printf '%14s----------------------------------------------------\r\n' ''
  printf '\r\n'
}

# One row: the name as it is cut to 20 characters, the two ability numbers, early speed, form
# points and the form rating code.
hard_copy_row() {
  [ "${#1}" -le 20 ] || e2e_fail "hard_copy_row takes the name already cut to 20 characters"
  printf '%14s%-20s  %2d  %2d     %d       %d      %2s\r\n' '' "$1" "$2" "$3" "$4" "$5" "$6"
}

hard_copy_closing() {
  printf '\r\n'
  printf '%14s****************************************************\r\n' ''
  printf '\r\n\r\n'
}
