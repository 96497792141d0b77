#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the program and its manual page land in
# the usual places.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/gallopometer" || { echo "no bin/gallopometer"; exit 1; }
test -f "$prefix/share/man/man1/gallopometer.1" || { echo "no man1/gallopometer.1"; exit 1; }
if command -v man >/dev/null; then
  man -l "$prefix/share/man/man1/gallopometer.1" 2>/dev/null | grep "LINE EDITOR" >/dev/null ||
    { echo "the manual page does not render"; exit 1; }
fi
echo "install: ok"
