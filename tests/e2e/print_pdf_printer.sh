#!/usr/bin/env bash
# A hard copy on the PDF printer (cups-pdf), for those with no printer at all: it lands as a PDF
# file of one page that shows the table, and the job ends completed.
E2E_NAME=print-pdf-printer
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler
print_add_queue pdf
print_start_program
print_race_with_hard_copy
print_expect_typeset_hard_copy "$PRINT_CUPS_DIR/pdf" -name "*.pdf"
echo "PDF printer: ok"
