#!/usr/bin/env bash
# The glyphs need no locale from the user: without one the program takes C.UTF-8. (A system
# with no UTF-8 locale at all, where the frame is drawn in ASCII, cannot be made here: glibc
# finds C.UTF-8 even with LOCPATH pointing elsewhere.)
source "$(dirname "$0")/demo_lib.sh"

frame="╔$(printf '═%.0s' {1..78})╗"
start unset -u LANG -u LC_ALL -u LC_CTYPE TERM=tmux-256color
[[ $(row_of unset 1) == "$frame" ]] || fail "LANG unset: row 1 is $(row_of unset 1)"
tm send-keys -t unset -l "é"
wait_for unset "Line: é" || fail "LANG unset: é is not typed"
press unset q
ended unset 0

start posix LANG=POSIX LC_ALL=POSIX
[[ $(row_of posix 1) == "$frame" ]] || fail "POSIX: row 1 is $(row_of posix 1)"
press posix q
ended posix 0

finish
