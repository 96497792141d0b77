#!/usr/bin/env bash
# A printer that never answers: CUPS keeps the job. After the job's watch the run goes on as
# ever, the screen's last row saying that the hard copy waits, until it no longer does; at the
# end of the run (exit status 0) standard error names the hard copy, the queue, the job's
# number, what the printer says, and how to cancel it.
E2E_NAME=print-waiting-job
source "$(dirname "$0")/print_lib.sh"

print_start_scheduler
print_add_queue dead
print_start_program
print_race_of_one_dismissed_horse
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
# What the printer says follows where CUPS had said it at the job's last look.
case "$(e2e_row 25 | sed 's/^ *//')" in
  "The hard copy of race 1 waits at dead" | "The hard copy of race 1 waits at dead: "*) ;;
  *) e2e_fail "last row: $(e2e_row 25)" ;;
esac
[ ! -s "$E2E_DIR/stderr" ] || e2e_fail "standard error written before the end: $(cat "$E2E_DIR/stderr")"
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "n"
e2e_expect_status 0
said="gallopometer: the hard copy \"Gallopometer race 1, Jun 7, Belmont\" has not printed: it"
said+=" waits at \"dead\" as job dead-1, and the printer says \"The printer may not exist or is"
said+=" unavailable at this time.\"; CUPS keeps it until the printer takes it, and"
said+=" \"cancel dead-1\" takes it out"
grep -qxF -- "$said" "$E2E_DIR/stderr" ||
  e2e_fail "standard error does not name the job waiting: $(cat "$E2E_DIR/stderr")"
[ "$(wc -l <"$E2E_DIR/stderr")" = 1 ] || e2e_fail "more on standard error: $(cat "$E2E_DIR/stderr")"
lpstat -o dead | grep -q '^dead-1 ' || e2e_fail "the job is not kept: $(lpstat -o)"

e2e_end_session

# Once the job no longer waits (cancelled here), the next look, at a question asked a few
# seconds later, takes the line away.
print_start_program
print_race_of_one_dismissed_horse
e2e_wait_for "Do you want to handicap another race on today's card (y/n)?"
e2e_shows main "The hard copy of race 1 waits at dead" || e2e_fail "last row: $(e2e_row 25)"
e2e_answer "Do you want to handicap another race on today's card (y/n)?" "y"
e2e_wait_for "Race number being handicapped?"
cancel dead-2 || e2e_fail "could not cancel dead-2: $(lpstat -o)"
sleep 2.2
e2e_answer "Race number being handicapped?" "2"
e2e_wait_for "Length of the race being Handicapped?"
sleep 0.3
e2e_shows main "waits at dead" && e2e_fail "the line stays: $(e2e_row 25)"
echo "waiting job: ok"
