#!/usr/bin/env bash
# A card listed with --answers and run again with --card FILE --batch, by a pipe: the results
# tables as the hard copy's text on standard output and the same CSV rows as the card itself;
# exit 1 where the file stops fitting (the races before it written, one line naming the file's
# line and both questions, or that the file ended); exit 2 before the terminal is touched for
# a file that is no listing and for options that cannot go with --card. A run that writes no
# rows leaves no file it made; standard output that takes nothing is said with its reason.
E2E_NAME=card-batch
source "$(dirname "$0")/session_lib.sh"
program="$1"
card="$E2E_DIR/card.txt"

e2e_start "$program --csv $E2E_DIR/typed.csv"
session_open_day Aqueduct "Jan 5"
session_race_details 1 8
session_unconfirmed_horse Dobbin
session_past_race_of_4 46.2 70.1 3 1
session_another_past_race n
session_continue
session_another_horse n
session_hard_copy n
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
e2e_end_session
"$program" --answers >"$card" || e2e_fail "--answers: $?"

# Variants of the card: each an edit of the listing (sed), the exit status, and what standard
# error says ("" for nothing).
tab=$'\t'
race2="17${tab}2${tab}${tab}Race number being handicapped?${tab}\"2\"
18${tab}2${tab}${tab}Length of the race?${tab}\"8\""
while IFS='|' read -r name edit status message; do
  sed "$edit" "$card" >"$E2E_DIR/$name.txt"
  [ "$name" = second_race ] && echo "$race2" >>"$E2E_DIR/$name.txt"
  [ "$name" = longer ] && echo "17${tab}${tab}${tab}Name of Horse?${tab}\"\"" >>"$E2E_DIR/$name.txt"
  rm -f "$E2E_DIR/$name.csv"
  got=0
  "$program" --card "$E2E_DIR/$name.txt" --batch --csv "$E2E_DIR/$name.csv" \
    >"$E2E_DIR/$name.out" 2>"$E2E_DIR/$name.err" </dev/null || got=$?
  [ "$got" = "$status" ] || e2e_fail "$name: status $got, not $status: $(cat "$E2E_DIR/$name.err")"
  if [ -z "$message" ]; then
    [ ! -s "$E2E_DIR/$name.err" ] || e2e_fail "$name: $(cat "$E2E_DIR/$name.err")"
  else
    [ "$(wc -l <"$E2E_DIR/$name.err")" = 1 ] && grep -qF -- "$message" "$E2E_DIR/$name.err" ||
      e2e_fail "$name: $(cat "$E2E_DIR/$name.err")"
  fi
done <<TABLE
as_listed|s/^//|0|
byte_order_mark|1s/^/\xEF\xBB\xBF/|0|
redone|s/^4\t\(.*\)"8"$/4\t\1"12a"\n4\t\1"8"/|0|
refused|s/^10\t\(.*\)"70.1"$/10\t\1"1:10.4"/|1|taken; line 12: "1:10.4" was refused (not a number) where the program asks "Time at end of race (in seconds and fifths)?"
dismissed|s/^6\t\(.*\)"n"$/6\t\1"y"/|1|gallopometer: 6 of the 16 answers of $E2E_DIR/dismissed.txt taken; line 9: the program asks "Is the surface for today's race (1) dirt or (2) turf?", the file holds "Is Dobbin a stakes horse or a high-priced allowance horse (y/n)?"
cut_short|10q|1|8 of the 8 answers of $E2E_DIR/cut_short.txt taken; the file ended where the program asks "Time after 4 furlongs (in seconds and fifths)?"
second_race|s/^16\t\(.*\)"n"$/16\t\1"y"/|1|line 20: the program asks "Length of the race being Handicapped?", the file holds "Length of the race?"
longer|s/^//|1|line 19: the card ended, the file holds "Name of Horse?"
TABLE

# The card as listed gives the same rows as typed, and its table as the hard copy's text.
cmp "$E2E_DIR/typed.csv" "$E2E_DIR/as_listed.csv" || e2e_fail "rows: $(cat "$E2E_DIR/as_listed.csv")"
cmp "$E2E_DIR/typed.csv" "$E2E_DIR/byte_order_mark.csv" || e2e_fail "with a byte order mark"
cmp "$E2E_DIR/typed.csv" "$E2E_DIR/redone.csv" || e2e_fail "redone: $(cat "$E2E_DIR/redone.csv")"
expected="
              *********  Gallopometer Wagerwiser Novalex  ********

              Track:     Aqueduct
              Date:      Jan 5
              Race No.:   1 

                                   Ability   Early   Form    Form
              Horse                 Points   Speed  Points  Rating
              ----------------------------------------------------

              Dobbin                22   0     0       0       U

              ****************************************************

"
[ "$(cat "$E2E_DIR/as_listed.out"; echo x)" = "$expected"$'\n'x ] ||
  e2e_fail "the table: $(cat -A "$E2E_DIR/as_listed.out")"
[ ! -s "$E2E_DIR/dismissed.out" ] || e2e_fail "a race not finished was written"
# The race finished before the file stopped fitting is written.
cmp "$E2E_DIR/as_listed.out" "$E2E_DIR/second_race.out" || e2e_fail "race 1 of two"
cmp "$E2E_DIR/typed.csv" "$E2E_DIR/second_race.csv" || e2e_fail "race 1's rows of two"
# A run that wrote no rows leaves no file it made: not the one made at the start, not where a
# symbolic link to no file yet pointed (the link stays); a file there before it is kept.
for name in dismissed cut_short; do
  [ ! -e "$E2E_DIR/$name.csv" ] || e2e_fail "$name: the file made at the start is left"
done
: >"$E2E_DIR/before.csv"
ln -s "$E2E_DIR/pointed.csv" "$E2E_DIR/link.csv"
for csv in before link; do
  got=0
  "$program" --card "$E2E_DIR/dismissed.txt" --batch --csv "$E2E_DIR/$csv.csv" </dev/null \
    >/dev/null 2>&1 || got=$?
  [ "$got" = 1 ] || e2e_fail "$csv: status $got"
done
[ -f "$E2E_DIR/before.csv" ] && [ ! -s "$E2E_DIR/before.csv" ] || e2e_fail "the file there before"
[ -L "$E2E_DIR/link.csv" ] && [ ! -e "$E2E_DIR/pointed.csv" ] || e2e_fail "the link's file is left"
# Standard output that takes nothing (a full disk): said with the reason, exit status 1, for a
# table that fits the output's buffer and for a day of eight that does not.
{
  sed -n 1,4p "$card"
  for race in 1 2 3 4 5 6 7; do sed -n '5,$p' "$card" | sed '$s/"n"$/"y"/'; done
  sed -n '5,$p' "$card"
} >"$E2E_DIR/day.txt"
"$program" --card "$E2E_DIR/day.txt" --batch </dev/null | cmp -s - <(for race in 1 2 3 4 5 6 7 8; do
  [ "$race" = 1 ] || echo; cat "$E2E_DIR/as_listed.out"; done) || e2e_fail "the day of eight"
for name in as_listed day; do
  got=0
  "$program" --card "$E2E_DIR/$name.txt" --batch </dev/null >/dev/full 2>"$E2E_DIR/full.err" ||
    got=$?
  [ "$got" = 1 ] && [ "$(cat "$E2E_DIR/full.err")" = "gallopometer: the results tables could not \
be written to standard output: No space left on device" ] ||
    e2e_fail "$name on a full disk: status $got: $(cat "$E2E_DIR/full.err")"
done

# Refused, before the terminal is touched (standard input is no terminal), naming the line.
printf '\177ELF\0\0\1' >"$E2E_DIR/binary"
printf 'track,date,race\nAqueduct,Jan 5,1\n' >"$E2E_DIR/other"
sed '5s/\t"[^"]*"$//' "$card" >"$E2E_DIR/no_answer"
sed "3s/\"Aqueduct\"/\"$(printf 'x%.0s' $(seq 256))\"/" "$card" >"$E2E_DIR/too_long"
while IFS='|' read -r options message; do
  for batch in "" --batch; do
    got=0
    "$program" $options $batch </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err" || got=$?
    [ "$got" = 2 ] || e2e_fail "$options $batch: status $got: $(cat "$E2E_DIR/err")"
    grep -qF -- "$message" "$E2E_DIR/err" || e2e_fail "$options $batch: $(cat "$E2E_DIR/err")"
    [ ! -s "$E2E_DIR/out" ] || e2e_fail "$options $batch wrote: $(cat "$E2E_DIR/out")"
  done
done <<TABLE
--card $E2E_DIR/binary|$E2E_DIR/binary, line 1: not text
--card $E2E_DIR/other|$E2E_DIR/other, line 1: not a card listing
--card $E2E_DIR/no_answer|$E2E_DIR/no_answer, line 5: no answer field
--card $E2E_DIR/too_long|$E2E_DIR/too_long, line 3: an answer longer than the 255 characters
--card $E2E_DIR/none|$E2E_DIR/none: No such file or directory
--card $card --resume|options '--card' and '--resume' cannot be given together
--card $card --answers|option '--answers' must be given alone
TABLE
got=0
"$program" --card </dev/null >/dev/null 2>"$E2E_DIR/err" || got=$?
[ "$got" = 2 ] && grep -qF "option '--card' requires an argument" "$E2E_DIR/err" ||
  e2e_fail "--card alone: $got $(cat "$E2E_DIR/err")"
got=0
"$program" --batch </dev/null >/dev/null 2>"$E2E_DIR/err" || got=$?
[ "$got" = 2 ] && grep -qF "option '--batch' needs '--card'" "$E2E_DIR/err" ||
  e2e_fail "--batch alone: $got $(cat "$E2E_DIR/err")"
# A card on standard input.
"$program" --card - --batch <"$card" | cmp - "$E2E_DIR/as_listed.out" || e2e_fail "card from a pipe"
echo "card batch: ok"
