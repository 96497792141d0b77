# Runs of the real program under the kill shim (tests/kill_shim), which kills it with SIGKILL
# right after a chosen write, sync, link, rename or unlink on a chosen path, or fails one
# (sourced, not run; it sources session_lib.sh). KILL_SHIM names the shim's library; the test
# build sets it for every end-to-end script. The shim's log of the run is $KILL_SHIM_LOG, one
# line per call counted: "ORDINAL CALL PATH", CALL being write, pwrite, writev, pwritev, fsync,
# fdatasync, fallocate, link, rename or unlink.
#
# SHIM_POWER_CUT (folders separated by ':'), when set, makes each kill a power cut of those
# folders: only the names and bytes their syncs put on the disk are left. SHIM_FAIL
# ("KIND:N:ENOSPC" or "KIND:N:EIO"), when set, fails that call instead.

source "$(dirname "${BASH_SOURCE[0]}")/session_lib.sh"
[ -f "${KILL_SHIM:-}" ] || { echo "FAIL ($E2E_NAME): KILL_SHIM names no kill shim" >&2; exit 1; }
KILL_SHIM_LOG="$E2E_DIR/kill.log"
# A program built with AddressSanitizer wants its runtime first; the shim comes before it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# shim_start SUBSTRING AFTER COMMAND: COMMAND (a program, its arguments and redirections) started
# in the session under the shim, counting the calls on paths that hold SUBSTRING and killed
# right after AFTER ("KIND:N", KIND being write, fsync, fdatasync, sync, fallocate, link, rename,
# unlink or any; empty: the calls are only counted). The log starts empty.
shim_start() {
  local substring="$1" after="$2" command="$3"
  rm -f "$KILL_SHIM_LOG"
  e2e_start "env LD_PRELOAD='$KILL_SHIM' KILL_PATH_SUBSTRING='$substring' KILL_AFTER='$after' \
KILL_POWER_CUT='${SHIM_POWER_CUT:-}' KILL_FAIL='${SHIM_FAIL:-}' KILL_LOG='$KILL_SHIM_LOG' $command"
}

# shim_count [KIND]: the calls of KIND (any by default) counted so far.
shim_count() {
  local kind="${1:-any}"
  [ -f "$KILL_SHIM_LOG" ] || { echo 0; return; }
  awk -v kind="$kind" '
    kind == "any" || (kind == "write" && $2 ~ /^p?writev?$/) ||
    (kind == "sync" && $2 ~ /^(fsync|fdatasync)$/) || $2 == kind { n++ }
    END { print n + 0 }' "$KILL_SHIM_LOG"
}

# shim_line N: line N of the log ("ORDINAL CALL PATH").
shim_line() { sed -n "${1}p" "$KILL_SHIM_LOG"; }

# The program was killed by the shim.
shim_expect_killed() { e2e_expect_status 137; }

# A script's walks may be shared out among several runs of it that go side by side, each given
# its share "I/K" (shim_share, from the script's argument; all of them by default): of each walk
# the run takes every Kth point, the walks starting one apart so that the first share is no
# longer than the others. Each run sets its own files up and counts each walk's calls itself;
# the checks that are no walk's points are made in the first share alone (shim_first_share).
shim_share_index=1
shim_share_count=1
shim_walks=0

# shim_share [I/K]: this run's share of the walks.
shim_share() {
  local share="${1:-1/1}"
  [[ "$share" =~ ^([1-9][0-9]*)/([1-9][0-9]*)$ ]] && ((BASH_REMATCH[1] <= BASH_REMATCH[2])) ||
    e2e_fail "the share of the walks is I/K, 1 <= I <= K, not $share"
  shim_share_index=${BASH_REMATCH[1]}
  shim_share_count=${BASH_REMATCH[2]}
}

shim_first_share() { [ "$shim_share_index" = 1 ]; }

# shim_points FIRST LAST: shim_share_points set to this share of the points FIRST to LAST of
# the next walk.
shim_points() {
  local first="$1" last="$2" n
  shim_walks=$((shim_walks + 1))
  shim_share_points=()
  for n in $(seq "$first" "$last"); do
    if (((n - first + shim_walks) % shim_share_count == shim_share_index - 1)); then
      shim_share_points+=("$n")
    fi
  done
}

# shim_walk KIND SUBSTRING COMMAND PREPARE BEFORE STEP DONE CHECK: every call of KIND on the
# paths holding SUBSTRING that one step of a session makes, each in turn killed right after.
#   PREPARE  a function that sets the files up before each run
#   BEFORE   a function that drives the program up to the step, waiting on its screens
#   STEP     a function that sends the step's keys, without waiting on the screen after them
#   DONE     the text the screen shows once the step is over
#   CHECK    a function called after each kill with N (the call killed after, counted among
#            KIND from the start of the run) and its log line; it looks at what was left and
#            may start more runs (the session is ended before and after it)
# A first run only counts the calls. Each kill is checked to come right after its call. Only
# this run's share of the points is walked.
shim_walk() {
  local kind="$1" substring="$2" command="$3" prepare="$4" before="$5" step="$6" done="$7"
  local check="$8"
  "$prepare"
  shim_start "$substring" "" "$command"
  "$before"
  local first
  first=$(($(shim_count "$kind") + 1))
  "$step"
  e2e_wait_for "$done"
  local last
  last=$(shim_count "$kind")
  e2e_end_session
  [ "$last" -ge "$first" ] || e2e_fail "the step makes no call of $kind on $substring"
  shim_points "$first" "$last"
  local n
  for n in "${shim_share_points[@]}"; do
    "$prepare"
    shim_start "$substring" "$kind:$n" "$command"
    "$before"
    "$step"
    shim_expect_killed
    [ "$(shim_count "$kind")" = "$n" ] || e2e_fail "killed after $(shim_count "$kind") calls, not $n"
    local line
    line=$(tail -n 1 "$KILL_SHIM_LOG")
    echo "walk $shim_walks, killed after $kind $n: $line"
    e2e_end_session
    "$check" "$n" "$line"
    e2e_end_session
  done
}
