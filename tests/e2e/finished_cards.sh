#!/usr/bin/env bash
# A card that ends normally stays listable: its journal moves into the folder of finished cards,
# which --resume never takes up, and --answers lists it, its header saying so; the newest 20 are
# kept. Where the move cannot be made the journal is removed as before. Every unlink, rename and
# link in the journal folders is followed by a sync of the folder, before the program ends.
E2E_NAME=finished-cards
source "$(dirname "$0")/session_lib.sh"
program="$1"
journals="$XDG_STATE_HOME/gallopometer"
finished="$journals/finished"

# A card of one race and one horse, to its normal end.
whole_card() {
  e2e_start "$1"
  session_open_day Aqueduct "Jan 5"
  session_race_details 1 8
  session_unconfirmed_horse "$2"
  session_past_race_of_4 46.2 70.1 3 1
  session_another_past_race n
  session_continue
  session_another_horse n
  session_hard_copy n
  e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
  e2e_expect_status 0
  e2e_end_session
}

# LeakSanitizer (of a sanitizer build) cannot run under a tracer.
whole_card "ASAN_OPTIONS=detect_leaks=0 strace -f -y -qq -o $E2E_DIR/trace -e trace=unlink,unlinkat,rename,renameat,renameat2,link,linkat,fsync,fdatasync,exit_group $program" Dobbin
[ -z "$(e2e_journals)" ] || e2e_fail "a journal is left to resume: $(e2e_journals)"
[ "$(ls "$finished" | grep -c '\.journal$')" = 1 ] || e2e_fail "finished cards: $(ls -la "$finished")"
[ "$(stat -c %a "$finished")" = 700 ] || e2e_fail "finished folder mode $(stat -c %a "$finished")"
python3 - "$E2E_DIR/trace" "$journals" <<'PY' || e2e_fail "a change not synced: $(cat "$E2E_DIR/trace")"
import os, re, sys
trace, journals = sys.argv[1], sys.argv[2]
pending = set()  # folders changed and not synced since
for line in open(trace):
    call = re.search(r"(\w+)\((.*)\)\s*=\s*(-?\d+)", line)
    if not call or call.group(3) != "0":
        continue
    name, args = call.group(1), call.group(2)
    if name in ("fsync", "fdatasync"):
        folder = re.search(r"<([^>]*)>", args)
        if folder:
            pending.discard(folder.group(1))
        continue
    if name == "exit_group":
        break
    for path in re.findall(r'"([^"]*)"', args):
        folder = os.path.dirname(path)
        if folder.startswith(journals):
            pending.add(folder)
assert not pending, pending
PY

# The finished card is listed; --resume finds nothing to take up.
"$program" --answers >"$E2E_DIR/listing" 2>"$E2E_DIR/stderr" || e2e_fail "--answers: $(cat "$E2E_DIR/stderr")"
head -n 1 "$E2E_DIR/listing" | grep -qF "the newest finished card, in the journal $finished/" ||
  e2e_fail "header: $(head -n 1 "$E2E_DIR/listing")"
grep -qF $'\t"Dobbin"' "$E2E_DIR/listing" || e2e_fail "listing: $(cat "$E2E_DIR/listing")"
status=0
"$program" --resume </dev/null 2>"$E2E_DIR/stderr" || status=$?
[ "$status" = 2 ] && grep -qF "no card to resume" "$E2E_DIR/stderr" ||
  e2e_fail "--resume after a normal end: $status $(cat "$E2E_DIR/stderr")"

# 20 older finished cards, then one more normal end: the oldest goes, the newest 20 stay.
first=$(ls "$finished")
for i in $(seq 10 29); do
  cp -p "$finished/$first" "$finished/2020010${i}T000000.000000000-$i.journal"
  touch -d "2020-01-01 00:00:$i" "$finished/2020010${i}T000000.000000000-$i.journal"
done
touch -d "2020-01-01 00:00:00" "$finished/$first"
whole_card "$program" Trigger
[ "$(ls "$finished" | grep -c '\.journal$')" = 20 ] || e2e_fail "kept: $(ls "$finished")"
[ ! -e "$finished/$first" ] || e2e_fail "the oldest was kept"
[ ! -e "$finished/20200110T000000.000000000-10.journal" ] || e2e_fail "the second oldest was kept"
"$program" --answers 2>/dev/null | grep -qF $'\t"Trigger"' || e2e_fail "not the newest listed"

# Where no finished folder can be made, the journal is removed as before.
rm -rf "$finished" && touch "$finished"
whole_card "$program" Flicka
[ -z "$(e2e_journals)" ] || e2e_fail "a journal left when it could not be moved"
echo "finished cards: ok"
