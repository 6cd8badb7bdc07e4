#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Tindra Alarms" at 10^4, 10^5 and 10^6 mixed records, and at 10^6 with a
# calendar of 10^4 events, against the smallest Qt list of as many rows, turn
# about in one run (bench_list_window says what it measures). The list at 10^6
# rows is saved as a picture in BUILD/artefacts/.
#   bench/app/list-window.sh BUILD [RUNS]
# Uses the X display in DISPLAY, or starts the test services itself when there
# is none.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-5}
here=$(dirname "$0")
# shellcheck source=desktop.sh
source "$here/desktop.sh"
bench_desktop list-window
mkdir -p "$build/artefacts/bench"
file="$home/Documents/lumetrix/Tindra/Alarms.alm"
calendar="$home/bench.ics"
"$build/bench/engine/bench_make_calendar" "$calendar" 10000
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
for records in 10000 100000 1000000; do
  "$build/bench/engine/bench_make_alarms" "$file" "$records" mixed
  cat "$file" >/dev/null # into the page cache
  env HOME="$home" QT_QPA_PLATFORM=xcb "$build/bench/app/bench_list_window" "$file" "$runs" - \
    "$build/artefacts/bench/list-window-$records.png"
done
echo "with a calendar of 10^4 events:"
"$build/bench/engine/bench_make_alarms" "$file" 1000000 mixed
env HOME="$home" QT_QPA_PLATFORM=xcb "$build/bench/app/bench_list_window" "$file" "$runs" \
  "$calendar" "$build/artefacts/bench/list-window-1000000-calendar.png"
