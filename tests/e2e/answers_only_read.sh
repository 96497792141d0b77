#!/usr/bin/env bash
# --answers reads the journal folder and changes nothing in it: a journal cut to its header, a
# journal never given its name, and a journal that a newer one continues all stay, byte for byte,
# with their times; the tidying is left to --resume.
E2E_NAME=answers-only-read
source "$(dirname "$0")/session_lib.sh"
program="$1"
journals="$XDG_STATE_HOME/gallopometer"

e2e_start "$program"
session_open_day Aqueduct "Jan 5"
e2e_wait_for "Race number being handicapped?"
e2e_end_session
kept=$(e2e_journals)
[ -n "$kept" ] || e2e_fail "no journal kept"
python3 - "$journals" "$kept" <<'PY'
import os, sys
folder, kept = sys.argv[1], sys.argv[2]
data = open(os.path.join(folder, kept), "rb").read()
header, keys = data.split(b"\n\n", 1)
def put(name, content, age):
    path = os.path.join(folder, name)
    open(path, "wb").write(content)
    os.chmod(path, 0o600)
    os.utime(path, (1e9 - age, 1e9 - age))
continues = header + b"\ncontinues " + kept.encode() + b"\n\n" + keys
put(kept, data, 30)                                     # the journal continued
put("20270105T120000.000000000-1.journal", continues, 20)  # continues it
put("20270105T130000.000000000-2.journal", header + b"\n\n", 10)  # cut to its header
put("20270105T140000.000000000-3.journal.new", data, 0)  # never given its name
PY
before=$(cd "$journals" && ls -l --time-style=full-iso && md5sum -- *)
"$program" --answers </dev/null >"$E2E_DIR/listing" 2>"$E2E_DIR/stderr" ||
  e2e_fail "--answers: $? $(cat "$E2E_DIR/stderr")"
grep -qF '"Aqueduct"' "$E2E_DIR/listing" || e2e_fail "listing: $(cat "$E2E_DIR/listing")"
after=$(cd "$journals" && ls -l --time-style=full-iso && md5sum -- *)
[ "$before" = "$after" ] || e2e_fail "the folder changed: $before
---
$after"
echo "answers only read: ok"
