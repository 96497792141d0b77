#!/usr/bin/env bash
# A hard copy on a driverless (IPP Everywhere) printer that takes PDF and raster images but no
# text, as most network printers: the program sends its text in UTF-8, the scheduler typesets it,
# and the printer gets one page of PDF; the job ends completed, and no job is left waiting at the
# scheduler or at the printer.
E2E_NAME=print-driverless-printer
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler
print_add_queue driverless
print_start_program
print_race_with_hard_copy
print_expect_typeset_hard_copy "$PRINT_CUPS_DIR/ipp" -name "*.pdf"
echo "driverless printer: ok"
