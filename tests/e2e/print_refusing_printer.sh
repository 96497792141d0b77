#!/usr/bin/env bash
# A network printer that refuses every document its queue sends it (it takes only JPEG images):
# the spooler calls the job completed, yet the program ends with "Device I/O error" after the
# results screen, and no job is left waiting at the scheduler.
E2E_NAME=print-refusing-printer
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler
print_add_queue refusing
print_start_program
print_race_with_hard_copy
e2e_wait_for "in module "
e2e_screen | grep -F "Nopey                  0   0     0       0      NQ" >/dev/null ||
  e2e_fail "the results screen is gone"
print_expect_report "Device I/O error"
waiting=$(lpstat -o 2>/dev/null)
[ -z "$waiting" ] || e2e_fail "jobs left waiting at the scheduler: $waiting"
[ -z "$(find "$PRINT_CUPS_DIR/ipp" -type f)" ] || e2e_fail "the printer took a document"
echo "refusing printer: Device I/O error"
