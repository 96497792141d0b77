#!/usr/bin/env bash
# A run that writes no rows leaves no --csv file it made: the file its check at the start made
# is taken away at the end, under its lock, only while it is still that file and empty. A file
# another program wrote to, holds locked or saved under the name meanwhile is left as it is, and
# so is a file there before the run. A run refused after the check leaves none either.
E2E_NAME=results-file-made
source "$(dirname "$0")/session_lib.sh"
program="$1"
csv="$E2E_DIR/day.csv"
# What another program does to the file while the run waits at its first question, and whether
# the file is there at the end ("" for no file, else its bytes).
while IFS='|' read -r name meanwhile left; do
  rm -rf "$csv" "$XDG_STATE_HOME"
  [ "$name" = "there before" ] && : >"$csv"
  e2e_start "$program --csv $csv"
  e2e_wait_for "Press any key when you are ready to continue..."
  [ -f "$csv" ] || e2e_fail "$name: the file is not made at the start"
  case $meanwhile in
    write) printf 'x' >>"$csv" ;;
    save) rm "$csv" && : >"$csv" ;;
    lock) exec 9<"$csv" && flock 9 ;;
  esac
  session_continue
  e2e_wait_for "Track where today's race is being run?"
  session_break
  if [ -z "$left" ]; then
    [ ! -e "$csv" ] || e2e_fail "$name: the file made is left, holding '$(cat "$csv")'"
  else
    [ -f "$csv" ] && [ "$(cat "$csv"; echo .)" = "${left#-}." ] ||
      e2e_fail "$name: the file is not left as it was"
  fi
  exec 9<&-
  e2e_end_session
done <<TABLE
untouched|-|
written to|write|-x
saved again|save|-
held locked|lock|-
there before|-|-
TABLE

# Refused once the file is made (standard input no terminal): the file is taken away too.
rm -f "$csv"
status=0
"$program" --csv "$csv" </dev/null >/dev/null 2>"$E2E_DIR/err" || status=$?
[ "$status" = 2 ] || e2e_fail "no terminal: status $status: $(cat "$E2E_DIR/err")"
[ ! -e "$csv" ] || e2e_fail "no terminal: the file made is left"
echo "results file made: ok"
