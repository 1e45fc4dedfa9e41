#!/usr/bin/env bash
# Makes sure a CUPS scheduler runs and offers a PDF-writing queue (cups-pdf) for the printing tests.
# Idempotent: a running scheduler and an existing queue are left as they are. The queue is made the
# default printer only when no default is set. Prints where cups-pdf writes its files.
#
#   scripts/start-cups.sh [queue-name]      (default queue name: QuorPDF)
#
# Needs root (or password-less sudo) to start cupsd and add the queue. Exits 0 with a message and
# without a queue when CUPS cannot be set up here; the tests then say what they skipped.
set -uo pipefail
queue=${1:-QuorPDF}
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then sudo="sudo -n"; else
        echo "start-cups: not root and no sudo: cannot start CUPS" >&2; exit 0
    fi
fi
for tool in cupsd lpadmin lpstat; do
    command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || {
        echo "start-cups: $tool is missing (Debian packages cups, cups-client)" >&2; exit 0; }
done
export PATH="$PATH:/usr/sbin"

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    $sudo mkdir -p /run/cups
    $sudo cupsd || { echo "start-cups: cupsd did not start" >&2; exit 0; }
    for _ in $(seq 1 50); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        sleep 0.2
    done
    lpstat -r 2>/dev/null | grep -q "is running" || { echo "start-cups: scheduler not answering" >&2; exit 0; }
fi

if ! lpstat -p "$queue" >/dev/null 2>&1; then
    ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n1)
    if [ -z "$ppd" ] || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
        echo "start-cups: cups-pdf is not installed (Debian printer-driver-cups-pdf)" >&2; exit 0
    fi
    $sudo lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" -D "PDF printer for tests" ||
        { echo "start-cups: could not add queue $queue" >&2; exit 0; }
fi
$sudo cupsenable "$queue" 2>/dev/null || $sudo /usr/sbin/cupsenable "$queue" 2>/dev/null || true
$sudo cupsaccept "$queue" 2>/dev/null || $sudo /usr/sbin/cupsaccept "$queue" 2>/dev/null || true
if ! lpstat -d 2>/dev/null | grep -q "system default destination:"; then
    $sudo lpadmin -d "$queue" || true
fi

# Where cups-pdf writes: its "Out" setting, ${HOME} being the printing user's home.
out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n1)
echo "start-cups: queue $queue ready; cups-pdf writes to ${out:-\${HOME\}/PDF}"
exit 0
