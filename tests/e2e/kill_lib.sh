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

# A script's walks, each named, may be shared out among several runs of it that go side by
# side: shim_share WALKS SHARE, from the script's arguments, makes this run walk only the walks
# named in WALKS ("NAME,NAME..."; all but those for "others:NAME,NAME..."; all when empty), and
# of each only its share "I/K" of the points (every Kth, from the Ith; all when empty). Each run
# sets up its own files and counts its walks' calls itself; a check that is no walk's point is
# made where its walk's first share is (shim_checks).
shim_share_walks=""
shim_share_others=""
shim_share_index=1
shim_share_count=1
shim_share_seen=""

shim_share() {
  local walks="${1:-}" share="${2:-1/1}"
  if ! [[ "$share" =~ ^([1-9][0-9]*)/([1-9][0-9]*)$ ]] || ((BASH_REMATCH[1] > BASH_REMATCH[2])); then
    e2e_fail "a share of a walk is I/K, 1 <= I <= K, not $share"
  fi
  shim_share_index=${BASH_REMATCH[1]}
  shim_share_count=${BASH_REMATCH[2]}
  shim_share_walks="${walks#others:}"
  [ "$shim_share_walks" = "$walks" ] || shim_share_others=yes
}

# shim_taken NAME...: whether this run walks any of the walks named (and so sets them up).
shim_taken() {
  local name named
  for name in "$@"; do
    shim_share_seen="$shim_share_seen,$name"
    named=""
    [[ ",$shim_share_walks," == *",$name,"* ]] && named=yes
    if [ -z "$shim_share_walks" ] || [ "$named" != "$shim_share_others" ]; then
      return 0
    fi
  done
  return 1
}

# shim_checks NAME: whether this run makes the checks that go with the walk NAME.
shim_checks() { [ "$shim_share_index" = 1 ] && shim_taken "$1"; }

# shim_points FIRST LAST: shim_share_points set to this run's share of the points FIRST to LAST.
shim_points() {
  local first="$1" last="$2" n
  shim_share_points=()
  for n in $(seq "$first" "$last"); do
    if (((n - first) % shim_share_count == shim_share_index - 1)); then
      shim_share_points+=("$n")
    fi
  done
}

# At the script's end: every walk named to this run is one of the script's.
shim_walked() {
  local name
  for name in ${shim_share_walks//,/ }; do
    [[ "$shim_share_seen," == *",$name,"* ]] || e2e_fail "no walk is named $name"
  done
}

# shim_walk NAME KIND SUBSTRING COMMAND PREPARE BEFORE STEP DONE CHECK: the walk NAME, every call
# of KIND on the paths holding SUBSTRING that one step of a session makes, each in turn killed
# right after.
#   PREPARE  a function that sets the files up before each run
#   BEFORE   a function that drives the program up to the step, waiting on its screens
#   STEP     a function that sends the step's keys, without waiting on the screen after them
#   DONE     the text the screen shows once the step is over
#   CHECK    a function called after each kill with N (the call killed after, counted among
#            KIND from the start of the run) and its log line; it looks at what was left and
#            may start more runs (the session is ended before and after it)
# A first run only counts the calls. Each kill is checked to come right after its call. Only
# this run's share of the walk is walked.
shim_walk() {
  local name="$1" kind="$2" substring="$3" command="$4" prepare="$5" before="$6" step="$7"
  local done="$8" check="$9"
  shim_taken "$name" || return 0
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
    echo "$name: killed after $kind $n: $line"
    e2e_end_session
    "$check" "$n" "$line"
    e2e_end_session
  done
}
