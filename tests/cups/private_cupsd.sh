#!/bin/sh
# A private CUPS scheduler in a directory of its own, for the printer tests. Nothing of the
# system's CUPS is touched: every file the scheduler writes lives in DIR, and it listens only on
# DIR/cups.sock. Its first queue, "gallo", writes each job to DIR/out. The scheduler keeps each
# job's document as submitted, as DIR/spool/d00001-001 for job 1.
#
#   private_cupsd.sh start DIR [--no-default]   start it (DIR is created); prints
#                                               "export CUPS_SERVER=...", for eval
#                                               exits 77 when CUPS is not installed
#   private_cupsd.sh stop DIR                   stop it and everything "add" started; remove DIR
#   private_cupsd.sh disable DIR                stop the queue (paused, state 5)
#   private_cupsd.sh reject DIR                 make the queue refuse new jobs
#   private_cupsd.sh reasons DIR KEYWORDS       set printer-state-reasons (e.g. media-empty-error)
#   private_cupsd.sh add DIR KIND               add a queue named KIND and make it the default;
#                                               exits 77 when what it needs is not installed
#
# The kinds of queue "add" makes, as people have them:
#   raw         made with -m raw, to a line printer on a socket (a listener of its own that
#               writes each job to DIR/out)
#   postscript  a PostScript printer's driver, writing each job to DIR/out
#   pdf         the PDF printer (cups-pdf), writing its PDF files into DIR/pdf
#   driverless  an IPP Everywhere printer (ippeveprinter, on a private D-Bus system bus), which
#               keeps what it is sent in DIR/ipp; its address lands in DIR/ipp.uri
#   refusing    a driverless queue whose printer then takes only JPEG images, so it refuses
#               every document the queue sends it
#   unwritable  a PostScript printer whose device cannot be opened
#   dead        a PostScript printer on a network address where nothing answers: CUPS keeps
#               its jobs, trying again
#
# "reasons" runs the helper named by GALLO_STATE_REASONS_TOOL (cups_state_reasons from the build).
# The pdf kind needs a settings file in /etc/cups (cups-pdf reads its settings only there, by
# the device's name): it is named after DIR, so each scheduler has its own, and "stop" removes it.
set -eu

queue=gallo
PATH=$PATH:/usr/sbin:/sbin

usage() {
  echo "usage: $0 start|stop|disable|reject|reasons|add DIR [ARG]" >&2
  exit 2
}

write_config() {
  dir=$1
  mkdir -p "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/ppd"
  # The filter runs as user lp and must reach its files through DIR.
  chmod 755 "$dir" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/ppd"
  chmod 1777 "$dir/spool/tmp"
  cat >"$dir/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
CONF
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
MaxLogSize 0
PreserveJobFiles Yes
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  # The tests read the jobs' names, which are otherwise the owner's to see.
  JobPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  # A pass-through driver: a raw queue on a file device would start no process to copy the data.
  cat >"$dir/ppd/passthrough.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PASSTHRU.PPD"
*Manufacturer: "Generic"
*Product: "(Line Printer)"
*ModelName: "Generic Line Printer"
*ShortNickName: "Generic Line Printer"
*NickName: "Generic Line Printer"
*PSVersion: "(3010.000) 0"
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: ""
*CloseUI: *PageSize
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
PPD
}

wait_until_ready() {
  tries=0
  # lpstat -r exits 0 either way; only its text tells.
  until [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! running "$(cat "$1/cupsd.pid")"; then
      echo "private cupsd did not start; see $1/log/error_log" >&2
      exit 1
    fi
    sleep 0.05
  done
}

start() {
  for program in cupsd lpadmin lpstat cupsdisable cupsreject; do
    if ! command -v "$program" >/dev/null; then
      echo "$program is not installed" >&2
      exit 77
    fi
  done
  # The pass-through filter of the queue's driver.
  if [ ! -x /usr/lib/cups/filter/gziptoany ]; then
    echo "the CUPS filter gziptoany is not installed" >&2
    exit 77
  fi
  dir=$1
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  write_config "$dir"
  CUPS_SERVER=$dir/cups.sock
  export CUPS_SERVER
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  wait_until_ready "$dir"
  # lpadmin warns that printer drivers are deprecated; the queue works all the same.
  lpadmin -p "$queue" -E -v "file://$dir/out" -P "$dir/ppd/passthrough.ppd" 2>/dev/null
  if [ "${2:-}" != --no-default ]; then lpadmin -d "$queue"; fi
  echo "export CUPS_SERVER=$CUPS_SERVER"
}

# True while the process lives; a zombie that no one reaps counts as gone.
running() {
  state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]
}

# Ends the process whose pid the file holds, waiting a bounded while for it to go.
end_process() {
  [ -f "$1" ] || return 0
  pid=$(cat "$1")
  kill "$pid" 2>/dev/null || true
  tries=0
  while running "$pid" && [ "$tries" -lt 100 ]; do
    tries=$((tries + 1))
    sleep 0.05
  done
  rm -f "$1"
}

stop() {
  dir=$1
  end_process "$dir/cupsd.pid"
  for helper in "$dir"/helpers/*.pid; do end_process "$helper"; done
  if [ -f "$dir/cups-pdf.conf.path" ]; then rm -f "$(cat "$dir/cups-pdf.conf.path")"; fi
  rm -rf "$dir"
}

[ $# -ge 2 ] || usage
command=$1
dir=$2
CUPS_SERVER=$dir/cups.sock
export CUPS_SERVER
case $command in
  start) start "$dir" "${3:-}" ;;
  stop) stop "$dir" ;;
  disable) cupsdisable "$queue" ;;
  reject) cupsreject "$queue" ;;
  reasons) [ $# -eq 3 ] || usage; "${GALLO_STATE_REASONS_TOOL:-cups_state_reasons}" "$queue" "$3" ;;
  add)
    [ $# -eq 3 ] || usage
    # shellcheck source=tests/cups/queue_kinds.sh
    . "$(dirname "$0")/queue_kinds.sh"
    add_queue "$(cd "$dir" && pwd)" "$3"
    ;;
  *) usage ;;
esac
