# Helpers for the printing tests: the real program in tmux (tmux_lib.sh), printing to a private
# CUPS scheduler of its own whose first queue, "gallo", writes each job to a file; other kinds
# of queue can be added (print_add_queue).
# Source this file with E2E_NAME set and the program's path as $1.

source "$(dirname "${BASH_SOURCE[0]}")/session_lib.sh"
program="$1"
PRINT_CUPSD="$(cd "$(dirname "${BASH_SOURCE[0]}")/../cups" && pwd)/private_cupsd.sh"
# The tool that sets a queue's state reasons; built beside the program.
: "${GALLO_STATE_REASONS_TOOL:=$(dirname "$program")/tests/cups/cups_state_reasons}"
export GALLO_STATE_REASONS_TOOL
PRINT_CUPS_DIR=
# The default destination, whose jobs the checks look at.
PRINT_QUEUE=gallo

print_cleanup() {
  print_stop_scheduler
  e2e_cleanup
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
  PRINT_QUEUE=gallo
}

# Adds a queue of the kind (raw, postscript, pdf, driverless, refusing: see private_cupsd.sh)
# and makes it the default. Skips the test (77) when what the kind needs is not installed.
print_add_queue() {
  local status=0
  sh "$PRINT_CUPSD" add "$PRINT_CUPS_DIR" "$1" || status=$?
  if [ "$status" = 77 ]; then
    echo "SKIP ($E2E_NAME): what a $1 queue needs is not installed" >&2
    exit 77
  fi
  [ "$status" = 0 ] || e2e_fail "could not add a $1 queue (status $status)"
  PRINT_QUEUE=$1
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
# from the user's settings but the variables given (such as PRINTER=NAME). Its pid lands in
# $E2E_DIR/pid, its standard error in $E2E_DIR/stderr.
print_start_program() {
  tmux_ kill-server 2>/dev/null || true
  rm -f "$E2E_DIR/status" "$E2E_DIR/pid" "$E2E_DIR/stderr"
  local quoted settings=
  printf -v quoted %q "$program"
  [ $# = 0 ] || printf -v settings '%q ' "$@"
  e2e_start "env -u LPDEST -u PRINTER $settings HOME=$E2E_DIR CUPS_SERVER=$CUPS_SERVER \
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

# A horse with form unconfirmed (" U"), one rated race worth 22 Ability Points and high early
# speed (6 points in a race of 6 1/2 furlongs or less). The race must be that short.
print_rated_horse() {
  session_unconfirmed_horse "$1"
  session_past_race_of_4 46.2 70.1 3 1
  session_another_past_race n
  e2e_answer "call in at least half of the races shown in the past performances (y/n)?" "y"
  session_continue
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
  session_continue
}

# Waits (up to 10 s) until the default queue has completed this many jobs.
print_wait_for_jobs() {
  local expected="$1" count=0
  for _ in $(seq 1 200); do
    count=$(lpstat -W completed -o "$PRINT_QUEUE" 2>/dev/null | wc -l)
    [ "$count" -ge "$expected" ] && break
    sleep 0.05
  done
  [ "$count" = "$expected" ] || e2e_fail "$count completed print jobs, expected $expected"
}

# Fails with both byte dumps unless the printer's output file holds exactly the expected bytes.
# A printer on a socket may end its file a moment after the spooler calls the job completed.
print_expect_output() {
  local expected="$1"
  for _ in $(seq 1 40); do
    [ -f "$PRINT_OUT" ] && break
    sleep 0.05
  done
  [ -f "$PRINT_OUT" ] || e2e_fail "nothing was printed (no $PRINT_OUT)"
  print_expect_same_bytes "$expected" "$PRINT_OUT" "the hard copy"
  local feeds
  feeds=$(tr -dc '\014' <"$PRINT_OUT" | wc -c)
  [ "$feeds" = 0 ] || e2e_fail "the hard copy holds $feeds form feeds"
}

# Fails with both byte dumps unless the two files hold the same bytes.
print_expect_same_bytes() {
  local expected="$1" actual="$2" what="$3"
  if ! cmp -s "$expected" "$actual"; then
    echo "---- $what differs from the expected (< expected, > actual) ----" >&2
    diff <(od -An -c -w16 "$expected") <(od -An -c -w16 "$actual") >&2 || true
    e2e_fail "$what is not the expected bytes"
  fi
}

# The document of the job as the program submitted it, which the scheduler keeps.
print_submitted_document() { printf '%s/spool/d%05d-001' "$PRINT_CUPS_DIR" "$1"; }

# Fails unless the file is a PDF or PostScript document of one page that is not blank: rendered
# in grey at 50 dots an inch, some of its dots are not white.
print_expect_one_page() {
  local document="$1" pdf="$E2E_DIR/page.pdf" width height
  case $(head -c 4 "$document") in
    %PDF) cp "$document" "$pdf" ;;
    %!PS) gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$pdf" "$document" ;;
    *) e2e_fail "$document is neither PDF nor PostScript: $(head -c 40 "$document" | od -An -c)" ;;
  esac
  pdfinfo "$pdf" 2>/dev/null | grep -qx 'Pages: *1' || e2e_fail "not one page: $(pdfinfo "$pdf" | grep Pages)"
  pdftoppm -r 50 -gray -singlefile "$pdf" "$E2E_DIR/page" 2>/dev/null
  # pdftoppm writes "P5", the width and height, the largest value, then a byte a dot.
  read -r width height < <(sed -n 2p "$E2E_DIR/page.pgm")
  local marked
  marked=$(tail -c $((width * height)) "$E2E_DIR/page.pgm" | tr -d '\377' | wc -c)
  [ "$marked" -gt 0 ] || e2e_fail "the page of $document is blank"
}

# Fails when a job is left waiting at the scheduler, or at the network printer of a driverless
# queue.
print_expect_nothing_held() {
  local waiting
  waiting=$(lpstat -o 2>/dev/null)
  [ -z "$waiting" ] || e2e_fail "jobs left waiting at the scheduler: $waiting"
  [ -f "$PRINT_CUPS_DIR/ipp.uri" ] || return 0
  waiting=$(ipptool -tv "$(cat "$PRINT_CUPS_DIR/ipp.uri")" get-jobs.test | grep 'job-id (integer)' ||
    true)
  [ -z "$waiting" ] || e2e_fail "jobs left waiting at the network printer: $waiting"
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

# The track of the tests of the kinds of printer: a letter and graphics of code page 437 beyond
# ASCII, as typed and as the program prints them.
PRINT_TRACK="Saratoga é ═░½"
PRINT_TRACK_CP437=$'Saratoga \x82 \xcd\xb0\xab'

# A race with a rated and a dismissed horse whose hard copy is asked for, at the track given
# (PRINT_TRACK when none is).
print_race_with_hard_copy() {
  session_open_day "${1:-$PRINT_TRACK}" "Aug 3"
  session_race_details 7 3
  print_rated_horse "Secretariats Grandson Junior"
  session_another_horse y
  print_dismissed_horse "Nopey"
  session_another_horse n
  e2e_wait_for "Secretariats Grandso  22   0     6       0       U"
  session_hard_copy y
}

# A race whose one horse is dismissed, and its hard copy asked for.
print_race_of_one_dismissed_horse() {
  session_open_day "Belmont" "Jun 7"
  session_race_details 1 9
  print_dismissed_horse "Nopey"
  session_another_horse n
  session_hard_copy y
}

# That race's hard copy as the program prints it, with the track as it is sent: in code page 437
# (PRINT_TRACK_CP437 when none is given), or in UTF-8, as a printer that typesets text is sent it.
print_race_hard_copy() {
  hard_copy_heading "${1:-$PRINT_TRACK_CP437}" "Aug 3" 7
  hard_copy_row "Secretariats Grandso" 22 0 6 0 " U"
  hard_copy_row "Nopey" 0 0 0 0 "NQ"
  hard_copy_closing
}

# For a printer that typesets text, after print_race_with_hard_copy: the program goes on, the job
# ends completed, the document submitted is exactly the hard copy in UTF-8, the page that came
# out of the printer shows it, and nothing is left waiting. Then the program ends normally. The
# arguments are those of a find command that names the page, once it is there.
print_expect_typeset_hard_copy() {
  e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
  print_wait_for_jobs 1
  print_race_hard_copy "$PRINT_TRACK" >"$E2E_DIR/expected"
  print_expect_same_bytes "$E2E_DIR/expected" "$(print_submitted_document 1)" \
    "the document submitted"
  local page=
  for _ in $(seq 1 40); do
    page=$(find "$@")
    [ -z "$page" ] || break
    sleep 0.05
  done
  [ -n "$page" ] || e2e_fail "nothing came out of the printer"
  print_expect_one_page "$page"
  print_expect_nothing_held
  e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
  e2e_expect_status 0
}
