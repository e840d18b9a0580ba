#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes a real CUPS print queue that writes PDF files, for the printing tests.
#
#   source scripts/cups-test-queue.sh [--clean] [--check]
#     (a script that sources it without options does so from a function, as
#     "source" would otherwise hand on the script's own arguments)
#   eval "$(scripts/cups-test-queue.sh [--clean] [--check])"
#
# Starts cupsd when it is not running (it is left running afterwards, as the
# system's own scheduler would be), creates or updates the queues
# "tolvane-pdf" and "tolvane-reject" on the cups-pdf backend, and then exports
#   TOLVANE_TEST_PRINTER       the name of the queue that prints
#   TOLVANE_CUPS_PDF_DIR       the folder where that queue's PDFs for this user land
#   TOLVANE_REJECTING_PRINTER  the name of a queue that exists but rejects every
#                              job (cupsreject); its default paper is A3, not A4
# --clean removes PDFs older than an hour from that folder.
# --check prints a one-line text job, waits for its PDF and reads its text back,
#   and makes sure the rejecting queue refuses a job.
# When the queue cannot be made to work, a message says why, the variables
# stay unset and the status is non-zero. Running it again changes nothing.
#
# cups-pdf writes each PDF in place while Ghostscript produces it, so a file
# that exists may still be growing: wait until the job has left the queue
# (`lpstat -o tolvane-pdf` prints nothing) before reading it. A one-page job
# takes half a second on an idle machine and up to about two seconds while
# builds run beside it; allow 30 seconds before calling it lost. A file's name
# ends in "-job_<N>.pdf", N being the number in the job id "tolvane-pdf-N";
# what comes before is cups-pdf's mangled form of the title.

tolvane_cups_queue() {
  local queue=tolvane-pdf
  local rejecting_queue=tolvane-reject
  local user
  user=$(id -un)
  local out_root=/var/spool/cups-pdf/tolvane
  local pdf_dir=$out_root/$user
  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  local clean=0 check=0 arg
  for arg in "$@"; do
    case $arg in
      --clean) clean=1 ;;
      --check) check=1 ;;
      *) echo "cups-test-queue: unknown option $arg" >&2; return 2 ;;
    esac
  done
  unset TOLVANE_TEST_PRINTER TOLVANE_CUPS_PDF_DIR TOLVANE_REJECTING_PRINTER

  local missing
  for missing in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/lib/cups/backend/cups-pdf "$ppd"; do
    if [[ ! -e $missing ]]; then
      echo "cups-test-queue: CUPS test queue not set up: $missing is missing (run scripts/install-deps.sh)" >&2
      return 1
    fi
  done
  # Only starting cupsd and changing the queue need root; a queue that is
  # already in order is used as it is.
  local sudo=() can_admin=1
  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null; then
      sudo=(sudo)
    else
      can_admin=0
    fi
  fi
  local why_not="needs root or sudo"

  if ! lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; then
    if ((!can_admin)); then
      echo "cups-test-queue: CUPS test queue not set up: the scheduler is not running and starting it $why_not" >&2
      return 1
    fi
    # No service manager here: cupsd runs as its own daemon.
    "${sudo[@]}" /usr/sbin/cupsd || {
      echo "cups-test-queue: CUPS test queue not set up: /usr/sbin/cupsd failed to start" >&2
      return 1
    }
    local tries=0
    until lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; do
      if ((++tries > 100)); then
        echo "cups-test-queue: CUPS test queue not set up: cupsd started but the scheduler does not answer (see /var/log/cups/error_log)" >&2
        return 1
      fi
      sleep 0.1
    done
  fi

  # Both queues are made alike; only the rejecting one's default paper and
  # state (below) differ.
  local q page_size description conf wanted_conf settings
  for q in "$queue" "$rejecting_queue"; do
    if [[ $q == "$queue" ]]; then
      page_size=A4 description="Tolvane test printer (PDF)"
    else
      page_size=A3 description="Tolvane test printer that rejects every job"
    fi
    # A per-queue file (picked by the device URI "cups-pdf:/<queue>") leaves
    # the system's cups-pdf.conf and its other queues alone.
    conf=/etc/cups/cups-pdf-$q.conf
    wanted_conf=$(printf '%s\n' \
      "# Output of the $q test queue, one folder per user." \
      "Out $out_root/\${USER}" \
      "AnonDirName $out_root/ANONYMOUS" \
      "Grp lpadmin" \
      "DecodeHexStrings 1")
    if [[ $(cat "$conf" 2>/dev/null) != "$wanted_conf" ]]; then
      if ((!can_admin)); then
        echo "cups-test-queue: CUPS test queue not set up: writing $conf $why_not" >&2
        return 1
      fi
      printf '%s\n' "$wanted_conf" | "${sudo[@]}" tee "$conf" >/dev/null || {
        echo "cups-test-queue: CUPS test queue not set up: cannot write $conf" >&2
        return 1
      }
    fi

    # Set up once; lpoptions shows whether the queue already has our settings
    # (and, with -l, its default paper).
    settings=$(lpoptions -p "$q" 2>/dev/null | tr ' ' '\n')
    if [[ $settings != *"device-uri=cups-pdf:/$q"* ||
      $settings != *"pdftops-renderer=pdftocairo"* ||
      $settings != *"printer-is-shared=false"* ]] ||
      ! lpoptions -p "$q" -l 2>/dev/null | grep -q "^PageSize/.* \*$page_size\( \|\$\)"; then
      if ((!can_admin)); then
        echo "cups-test-queue: CUPS test queue not set up: creating the queue $q $why_not" >&2
        return 1
      fi
      # abort-job: a failing backend ends the job instead of stopping the queue
      # and retrying forever, so a broken print path fails tests quickly.
      # pdftocairo: the PDF-to-PostScript step keeps the fonts' Unicode maps, so
      # the text of the PDF that cups-pdf writes can be read back (with the
      # Ghostscript renderer it comes back as unreadable Type 3 glyphs).
      "${sudo[@]}" lpadmin -p "$q" -E -v "cups-pdf:/$q" -P "$ppd" \
        -D "$description" -o "PageSize=$page_size" \
        -o printer-error-policy=abort-job -o pdftops-renderer-default=pdftocairo \
        -o printer-is-shared=false 2>&1 |
        grep -v 'Printer drivers are deprecated' >&2
      if ! lpstat -v "$q" 2>/dev/null | grep -q "cups-pdf:/$q\$"; then
        echo "cups-test-queue: CUPS test queue not set up: lpadmin could not create $q" >&2
        return 1
      fi
    fi
  done
  if lpstat -p "$queue" 2>/dev/null | grep -q disabled ||
    lpstat -a "$queue" 2>/dev/null | grep -q 'not accepting'; then
    if ((!can_admin)); then
      echo "cups-test-queue: CUPS test queue not set up: enabling $queue $why_not" >&2
      return 1
    fi
    "${sudo[@]}" cupsenable "$queue" && "${sudo[@]}" cupsaccept "$queue" || {
      echo "cups-test-queue: CUPS test queue not set up: cannot enable $queue" >&2
      return 1
    }
  fi
  # Enabled, so that "not accepting jobs" is the only reason it refuses one.
  if lpstat -p "$rejecting_queue" 2>/dev/null | grep -q disabled ||
    ! lpstat -a "$rejecting_queue" 2>/dev/null | grep -q 'not accepting'; then
    if ((!can_admin)); then
      echo "cups-test-queue: CUPS test queue not set up: making $rejecting_queue reject jobs $why_not" >&2
      return 1
    fi
    "${sudo[@]}" cupsenable "$rejecting_queue" &&
      "${sudo[@]}" cupsreject -r "Tolvane test queue: rejects every job" "$rejecting_queue" || {
      echo "cups-test-queue: CUPS test queue not set up: cannot make $rejecting_queue reject jobs" >&2
      return 1
    }
  fi

  if ((can_admin)); then
    "${sudo[@]}" install -d -m 0755 "$out_root"
    "${sudo[@]}" install -d -m 0700 -o "$user" "$pdf_dir"
  fi
  if ((clean)) && [[ -d $pdf_dir ]]; then
    find "$pdf_dir" -mindepth 1 -maxdepth 1 -name '*.pdf' -mmin +60 -delete 2>/dev/null || true
  fi

  if ((check)); then
    local started id tries=0
    started=$(date +%s%N)
    id=$(echo "Tolvane test queue check" | lp -d "$queue" -t queue-check 2>&1) || {
      echo "cups-test-queue: CUPS test queue not working: lp failed: $id" >&2
      return 1
    }
    id=${id#request id is }
    id=${id%% *}
    while lpstat -o "$queue" 2>/dev/null | grep -q "^$id "; do
      if ((++tries > 300)); then
        echo "cups-test-queue: CUPS test queue not working: job $id still queued after 30 s" >&2
        cancel "$id" 2>/dev/null
        return 1
      fi
      sleep 0.1
    done
    local pdf
    pdf=$(find "$pdf_dir" -maxdepth 1 -name "*-job_${id##*-}.pdf" -print -quit 2>/dev/null)
    if [[ -z $pdf ]] || ! pdfinfo "$pdf" >/dev/null 2>&1; then
      echo "cups-test-queue: CUPS test queue not working: job $id left no readable PDF in $pdf_dir (see /var/log/cups/error_log and /var/log/cups/cups-pdf-${queue}_log)" >&2
      return 1
    fi
    if [[ $(pdftotext "$pdf" - 2>/dev/null) != *"Tolvane test queue check"* ]]; then
      echo "cups-test-queue: CUPS test queue not working: the text of $pdf cannot be read back" >&2
      return 1
    fi
    rm -f "$pdf"
    if id=$(echo "Tolvane test queue check" | lp -d "$rejecting_queue" -t queue-check 2>&1); then
      id=${id#request id is }
      cancel "${id%% *}" 2>/dev/null
      echo "cups-test-queue: CUPS test queue not working: $rejecting_queue accepted a job" >&2
      return 1
    fi
    echo "cups-test-queue: $queue printed a check job to PDF in $((($(date +%s%N) - started) / 1000000)) ms" >&2
  fi

  export TOLVANE_TEST_PRINTER=$queue
  export TOLVANE_CUPS_PDF_DIR=$pdf_dir
  export TOLVANE_REJECTING_PRINTER=$rejecting_queue
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -uo pipefail
  tolvane_cups_queue "$@" || exit 1
  printf 'export TOLVANE_TEST_PRINTER=%q\nexport TOLVANE_CUPS_PDF_DIR=%q\nexport TOLVANE_REJECTING_PRINTER=%q\n' \
    "$TOLVANE_TEST_PRINTER" "$TOLVANE_CUPS_PDF_DIR" "$TOLVANE_REJECTING_PRINTER"
else
  tolvane_cups_queue "$@"
fi
