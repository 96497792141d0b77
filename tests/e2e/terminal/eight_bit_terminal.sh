#!/usr/bin/env bash
# The program asks the terminal whether it takes UTF-8 as it starts, under a UTF-8 locale too
# (PuTTY translating to Latin-1, xterm +u8), and draws the first screen meanwhile in ASCII. An
# 8-bit terminal (here a rig of the test's own that answers as one) gets not one byte
# 0x80-0x9F, which it would take for control codes, the frames in its alternate character set,
# and no answer of its is taken as a key; one that does not answer in time counts as 8-bit
# without a UTF-8 locale, and as UTF-8 under one. A UTF-8 terminal gets the very bytes it gets
# under a UTF-8 locale.
source "$(dirname "$0")/demo_lib.sh"
program=${2:?usage: $0 path/to/terminal_demo path/to/gallopometer}
rig="python3 $(dirname "$0")/terminal_rig.py"

c1_bytes() { LC_ALL=C grep -c -P '[\x80-\x9f]' "$1"; }

for answers in 8bit none 8bit-utf8-locale; do
  lang=C
  [[ $answers == 8bit-utf8-locale ]] && lang=C.UTF-8
  next=$($rig "$program" "${answers%-utf8-locale}" "$lang" "$work/$answers.out")
  [[ -s $work/$answers.out ]] || fail "$answers: nothing drawn"
  [[ $(c1_bytes "$work/$answers.out") == 0 ]] || fail "$answers: bytes 0x80-0x9F were written"
  grep -qF $'\e(0lqqqq' "$work/$answers.out" || fail "$answers: the frame is not in line drawing"
  grep -qF "Press any key when you are ready to continue..." "$work/$answers.out" ||
    fail "$answers: no title screen"
  [[ $next == "next screen" ]] || fail "$answers: the key after the title screen was not taken"
done
# The title screen stayed up until the key: no answer was taken for one.
for answers in 8bit none 8bit-utf8-locale; do
  grep -qF "Track where" "$work/$answers.out" && fail "$answers: an answer was taken as a key"
done

$rig "$program" utf8 C "$work/utf8.out" >/dev/null
$rig "$program" utf8 C.UTF-8 "$work/locale.out" >/dev/null
$rig "$program" none C.UTF-8 "$work/unanswered.out" >/dev/null
cmp -s "$work/utf8.out" "$work/locale.out" ||
  fail "a UTF-8 terminal without a UTF-8 locale gets other bytes than under one"
cmp -s "$work/unanswered.out" "$work/locale.out" ||
  fail "under a UTF-8 locale a terminal that does not answer gets other bytes than one that does"
grep -qF "╔═══" "$work/utf8.out" || fail "utf8: the frame is not in UTF-8"
# Before the answer, nothing beyond ASCII but the question's own character: the first screen's
# text is drawn at once, its frames once the terminal has said.
python3 - "$work/utf8.out" <<'PY' || fail "the first screen's text did not come before its frames"
import sys
out = open(sys.argv[1], "rb").read()
after_question = out.index(b"\x1b[6n") + 4
text = out.index(b"Press any key when you are ready to continue...")
first_beyond_ascii = next(i for i in range(after_question, len(out)) if out[i] >= 0x80)
sys.exit(0 if text < first_beyond_ascii and b"\xc3\xa9" not in out[after_question:text] else 1)
PY

# A stop asked for while the terminal is being asked gives the terminal back as it found it.
ended=$($rig "$program" sigterm C "$work/sigterm.out")
[[ $ended == "signal 15 modes back" ]] || fail "SIGTERM while asking the terminal: $ended"
[[ $(tail -c 40 "$work/sigterm.out") == *$'\e[?1049l'* ]] ||
  fail "SIGTERM while asking the terminal: the shell's screen is not given back"

finish
