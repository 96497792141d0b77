#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the program, its compressed manual page,
# the copyright file and the changelog land in the usual places.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/gallopometer" || { echo "no bin/gallopometer"; exit 1; }
page="$prefix/share/man/man1/gallopometer.1.gz"
test -f "$page" || { echo "no man1/gallopometer.1.gz"; exit 1; }
gzip -t "$page" || { echo "the manual page is not gzip data"; exit 1; }
for doc in copyright changelog.gz; do
  test -f "$prefix/share/doc/gallopometer/$doc" || { echo "no doc/gallopometer/$doc"; exit 1; }
done
if command -v man >/dev/null; then
  man -l "$page" 2>/dev/null | grep "LINE EDITOR" >/dev/null ||
    { echo "the manual page does not render"; exit 1; }
fi
echo "install: ok"
