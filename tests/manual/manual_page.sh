#!/usr/bin/env bash
# The manual page renders at 80 columns without a warning from man or groff, with the sections
# a user looks for.
set -euo pipefail
page=${1:?usage: $0 path/to/gallopometer.1}
command -v man >/dev/null || { echo "man is not installed"; exit 77; }
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || { echo "warnings: $warnings"; exit 1; }
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION KEYS LIMITS ENVIRONMENT FILES "EXIT STATUS" "SEE ALSO"; do
  grep -qx "$section" <<<"$text" || { echo "no section $section"; exit 1; }
done
echo "manual page: ok"
