# shellcheck shell=sh
# The kinds of queue that "private_cupsd.sh add DIR KIND" makes (the list is at the top of
# private_cupsd.sh). Sourced by it, with CUPS_SERVER pointing at the scheduler in DIR.

# Each helper process lives while the scheduler does: "stop" ends every DIR/helpers/*.pid.
start_helper() {
  helper=$1
  shift
  mkdir -p "$dir/helpers"
  "$@" </dev/null >"$dir/log/$helper.log" 2>&1 &
  echo $! >"$dir/helpers/$helper.pid"
}

# Skips the test (77) when a program or file a kind needs is not installed.
need() {
  for needed in "$@"; do
    case $needed in
      /*) [ -e "$needed" ] && continue ;;
      *) command -v "$needed" >/dev/null && continue ;;
    esac
    echo "$needed is not installed" >&2
    exit 77
  done
}

# Runs the command until it succeeds, for at most 10 s.
wait_until() {
  tries=0
  until "$@" >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || return 1
    sleep 0.1
  done
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# A line printer on a TCP socket: it takes whatever comes and writes each connection's bytes
# to DIR/out, whole, once the connection ends. It picks its own port and tells it in DIR/raw.port.
line_printer_program='
import os, socket, sys
out, port_file = sys.argv[1], sys.argv[2]
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(4)
with open(port_file + ".new", "w") as f:
    f.write(str(server.getsockname()[1]))
os.rename(port_file + ".new", port_file)
while True:
    connection, _ = server.accept()
    with open(out + ".new", "wb") as f:
        while True:
            data = connection.recv(65536)
            if not data:
                break
            f.write(data)
    connection.close()
    os.rename(out + ".new", out)
'

add_raw() {
  need python3 /usr/lib/cups/backend/socket
  start_helper line-printer python3 -c "$line_printer_program" "$dir/out" "$dir/raw.port"
  wait_until test -s "$dir/raw.port" || fail "the line printer did not start"
  # lpadmin warns that raw queues are deprecated; they work all the same.
  lpadmin -p raw -E -v "socket://127.0.0.1:$(cat "$dir/raw.port")" -m raw 2>/dev/null
}

add_postscript() {
  need /usr/lib/cups/filter/texttopdf /usr/lib/cups/filter/pdftops gs
  lpadmin -p postscript -E -v "file://$dir/out" -m drv:///sample.drv/generic.ppd 2>/dev/null
}

# "stop" removes a scheduler's settings file; a test killed outright leaves it behind, naming a
# scheduler folder that is gone.
remove_stale_pdf_settings() {
  for stale in /etc/cups/cups-pdf-gallo-*.conf; do
    [ -f "$stale" ] || continue
    owner=$(sed -n '1s/^# For the test scheduler in //p' "$stale")
    if [ -n "$owner" ] && [ ! -d "$owner" ]; then rm -f "$stale"; fi
  done
}

add_pdf() {
  need /usr/lib/cups/backend/cups-pdf /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    /usr/lib/cups/filter/texttopdf gs
  if [ ! -w /etc/cups ]; then
    echo "cups-pdf's settings go in /etc/cups, which cannot be written" >&2
    exit 77
  fi
  remove_stale_pdf_settings
  # cups-pdf finds its settings by the device's name: one of this scheduler's own.
  device=gallo-$(basename "$dir")
  settings=/etc/cups/cups-pdf-$device.conf
  echo "$settings" >"$dir/cups-pdf.conf.path"
  mkdir -p "$dir/pdf" "$dir/pdf-spool"
  chmod 755 "$dir/pdf" "$dir/pdf-spool"
  cat >"$settings" <<CONF
# For the test scheduler in $dir
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/pdf-spool
Log $dir/log
CONF
  lpadmin -p pdf -E -v "cups-pdf:/$device" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
}

# A printer whose device cannot be opened: the scheduler stops each job sent to it.
add_unwritable() {
  lpadmin -p unwritable -E -v "file://$dir/no-such-folder/out" -m drv:///sample.drv/generic.ppd \
    2>/dev/null
}

# A printer that never answers: nothing listens on the discard port, so CUPS keeps each job,
# trying again and again, with "The printer may not exist or is unavailable at this time."
add_dead() {
  need /usr/lib/cups/backend/socket /usr/lib/cups/filter/texttopdf /usr/lib/cups/filter/pdftops
  lpadmin -p dead -E -v socket://127.0.0.1:9 -m drv:///sample.drv/generic.ppd 2>/dev/null
}

# ippeveprinter will not start without a D-Bus system bus, even with DNS-SD turned off.
start_system_bus() {
  cat >"$dir/dbus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$dir/dbus.sock</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
CONF
  start_helper system-bus dbus-daemon --config-file="$dir/dbus.conf" --nofork
  wait_until test -S "$dir/dbus.sock" || fail "the private D-Bus system bus did not start"
}

# An IPP Everywhere printer taking the document formats $1 on port $2, keeping each document it
# is sent in DIR/ipp. It finishes each job at once (the command /bin/true stands for the print
# engine).
start_network_printer() {
  mkdir -p "$dir/ipp"
  chmod 755 "$dir/ipp"
  start_helper network-printer env DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/dbus.sock" \
    ippeveprinter -n localhost -p "$2" -r off -d "$dir/ipp" -k -c /bin/true -f "$1" \
    "Gallo Network Printer"
  echo "ipp://localhost:$2/ipp/print" >"$dir/ipp.uri"
  wait_until ipptool -q -T 2 "$(cat "$dir/ipp.uri")" get-printer-attributes.test
}

add_driverless() {
  need ippeveprinter ipptool dbus-daemon python3 /usr/lib/cups/filter/texttopdf
  start_system_bus
  # The port is free when chosen; should another program take it first, choose again.
  for _ in 1 2 3; do
    port=$(free_port)
    if start_network_printer application/pdf,image/pwg-raster "$port"; then
      # lpadmin asks the printer for its attributes and makes the queue's driver from them.
      lpadmin -p "$1" -E -v "$(cat "$dir/ipp.uri")" -m everywhere
      return 0
    fi
    end_process "$dir/helpers/network-printer.pid"
  done
  fail "the network printer did not start; see $dir/log/network-printer.log"
}

# The queue is made while its printer takes PDF; then the printer is changed for one that takes
# only JPEG images, which the queue never sends.
add_refusing() {
  add_driverless refusing
  end_process "$dir/helpers/network-printer.pid"
  start_network_printer image/jpeg "$port" ||
    fail "the network printer did not come back; see $dir/log/network-printer.log"
}

fail() {
  echo "$1" >&2
  exit 1
}

add_queue() {
  dir=$1
  case $2 in
    raw) add_raw ;;
    postscript) add_postscript ;;
    pdf) add_pdf ;;
    driverless) add_driverless driverless ;;
    refusing) add_refusing ;;
    unwritable) add_unwritable ;;
    dead) add_dead ;;
    *) fail "no such kind of queue: $2" ;;
  esac
  lpadmin -d "$2"
}
