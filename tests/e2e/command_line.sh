#!/usr/bin/env bash
# The command line without a terminal: --help and --version into a pipe, and the refusals on
# standard error with exit status 2, all before any terminal is needed.
set -uo pipefail
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
fail() { echo "FAIL (command line): $*" >&2; exit 1; }

out=$("$program" --help </dev/null | cat) || fail "--help status"
for option in --resume "--back N" "--csv FILE" --help --version --answers=N --cards --discard --print; do
  grep -F -- "$option" <<<"$out" >/dev/null || fail "--help does not name $option"
done
[ "$("$program" --version </dev/null | cat)" = "gallopometer 1.3" ] || fail "--version"
# Standard output that takes nothing (a full disk) is said, with exit status 1.
"$program" --help </dev/null >/dev/full 2>"$work/err"
[ $? = 1 ] || fail "--help to a full disk: status"
[ "$(cat "$work/err")" = "gallopometer: the help could not be written to standard output: No space left on device" ] ||
  fail "--help to a full disk: $(cat "$work/err")"

refused() {
  local expected="$1"
  shift
  "$program" "$@" </dev/null >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" = 2 ] || fail "$* gave status $status"
  [ ! -s "$work/out" ] || fail "$* wrote to standard output"
  [ "$(cat "$work/err")" = "$expected" ] || fail "$*: $(cat "$work/err")"
}
refused "gallopometer: unrecognized option '--colour'
Try 'gallopometer --help'" --colour
refused "gallopometer: extra operand 'card'
Try 'gallopometer --help'" card
refused "gallopometer: option '--print' needs '--batch'
Try 'gallopometer --help'" --print
refused "gallopometer: there is no card to resume: no journal is in $XDG_STATE_HOME/gallopometer" \
  --resume
refused "gallopometer: there is no card to resume: no journal is in $XDG_STATE_HOME/gallopometer" \
  --discard
refused "gallopometer: there is no card 1: 0 cards are kept (gallopometer --cards)" --answers=1
refused "gallopometer: invalid card number for --answers: 'x'
Try 'gallopometer --help'" --answers=x
refused "gallopometer: option '--cards' must be given alone
Try 'gallopometer --help'" --cards --csv day.csv
printf 'not a folder' >"$work/file"
XDG_STATE_HOME="$work/file" refused \
  "gallopometer: there is no card to resume: $work/file is a file, not a folder" --resume
mkdir -p -m 0777 "$work/open/gallopometer"
XDG_STATE_HOME="$work/open" refused "gallopometer: there is no card to resume: the journal \
folder $work/open/gallopometer can be written by other users, mode 0777" --resume
mkdir -p "$XDG_STATE_HOME/gallopometer"
printf 'gallopometer key journal\nformat 1\nprogram 0.9\nstarted x\n\n' \
  >"$XDG_STATE_HOME/gallopometer/old.journal"
refused "gallopometer: the journal $XDG_STATE_HOME/gallopometer/old.journal was written by \
gallopometer 0.9 (journal format 1); this is gallopometer 1.3 (journal format 2)" --resume
printf 'not a journal' >"$XDG_STATE_HOME/gallopometer/old.journal"
refused "gallopometer: the journal $XDG_STATE_HOME/gallopometer/old.journal is refused: it is \
not a key journal" --resume --back 2
# Keys that fit no run of the program (an "a" typed at the first title screen): refused before
# any terminal is needed, and the journal kept as it was.
printf 'gallopometer key journal\nformat 1\nprogram 1.3\nstarted x\n\nta\000\260' \
  >"$XDG_STATE_HOME/gallopometer/old.journal"
cp "$XDG_STATE_HOME/gallopometer/old.journal" "$work/planted"
refused "gallopometer: the journal $XDG_STATE_HOME/gallopometer/old.journal does not fit this \
program's questions; nothing was replayed" --resume
cmp -s "$XDG_STATE_HOME/gallopometer/old.journal" "$work/planted" ||
  fail "the journal that does not fit was changed"
rm "$XDG_STATE_HOME/gallopometer/old.journal"
refused "gallopometer: cannot open '$work/no/day.csv' for appending: No such file or directory" \
  --csv "$work/no/day.csv"
refused "gallopometer: cannot open '$work' for appending: Is a directory" --csv "$work"
# Only a regular file, refused at once: a FIFO would hold the start in open() for ever.
mkfifo "$work/fifo"
refused "gallopometer: cannot open '$work/fifo' for appending: it is a FIFO, not a regular file" \
  --csv "$work/fifo"
refused "gallopometer: cannot open '/dev/null' for appending: it is a device, not a regular file" \
  --csv /dev/null
# A file of other columns is left as it was.
printf 'name,age\r\nBob,3' >"$work/other.csv"
refused "gallopometer: cannot add rows to '$work/other.csv': its first line is not the header \
of this program's rows" --csv "$work/other.csv"
[ "$(cat "$work/other.csv")" = $'name,age\r\nBob,3' ] || fail "the other file changed"
echo "command line: ok"
