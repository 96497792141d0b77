#!/usr/bin/env bash
# A hard copy on the PDF printer (cups-pdf), for those with no printer at all: it lands as a PDF
# file of one page that shows the table, and the job ends completed. The file is named after the
# job, which names the race and the date before the track (cups-pdf cuts the name to 64
# characters, each byte beyond ASCII written as four), so each race's copy has a name of its own.
E2E_NAME=print-pdf-printer
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler
print_add_queue pdf
print_start_program
print_race_with_hard_copy
print_expect_typeset_hard_copy "$PRINT_CUPS_DIR/pdf" -name "*.pdf"
[ -n "$(find "$PRINT_CUPS_DIR/pdf" -name 'Gallopometer_race_7__Aug_3__Saratoga_*-job_1.pdf')" ] ||
  e2e_fail "the PDF file is not named after the race: $(ls -R "$PRINT_CUPS_DIR/pdf")"
echo "PDF printer: ok"
