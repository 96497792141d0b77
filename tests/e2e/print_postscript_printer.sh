#!/usr/bin/env bash
# A hard copy on a PostScript printer (a queue with a PostScript driver): the printer is sent one
# page of PostScript that shows the table, not the bare text, which it could not print.
E2E_NAME=print-postscript-printer
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler
print_add_queue postscript
print_start_program
print_race_with_hard_copy
print_expect_typeset_hard_copy "$PRINT_CUPS_DIR" -maxdepth 1 -name out -size +0
echo "PostScript printer: ok"
