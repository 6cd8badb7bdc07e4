#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up with a calendar: exec to the tray icon with a calendar of N events
# in the list (bench_make_calendar's, 10^4 by default), held against the same
# start without it, turn about in the same run; and how long after the icon
# the program has looked at the calendar (its handled mark written). With
# "server" last, the calendar is a server's cache, which the program starts to
# sync once its event loop runs (a loopback port where no one listens).
#   bench/app/startup-calendar.sh PATH/TO/tindra PATH/TO/bench_make_calendar PATH/TO/bench_icon_watch [RUNS] [N] [server]
set -euo pipefail
prog=$(realpath "$1")
make_calendar=$(realpath "$2")
watch=$(realpath "$3")
runs=${4:-9}
events=${5:-10000}
kind=${6:-file}
here=$(dirname "$0")
# shellcheck source=desktop.sh
source "$here/desktop.sh"
# shellcheck source=figures.sh
source "$here/figures.sh"
bench_desktop startup-calendar
plain=$home/plain
with=$home/with
for h in "$plain" "$with"; do
  mkdir -p "$h/Documents/lumetrix/Tindra" "$h/tmp" "$h/.config"
  : >"$h/Documents/lumetrix/Tindra/Alarms.alm" # not a first run: no tips
done
if [[ $kind == server ]]; then
  cache=$with/Documents/lumetrix/Tindra/Calendars.cache
  mkdir -p "$cache"
  "$make_calendar" "$cache/Bench.ics" "$events"
  printf '[Bench]\nPath=%s\nDisplay=ring\nServer=http://127.0.0.1:9/cal/\nUser=bench\n' \
    "$cache/Bench.ics" >"$with/Documents/lumetrix/Tindra/Calendars.ini"
else
  "$make_calendar" "$home/calendar.ics" "$events"
  printf '[Bench]\nPath=%s\nDisplay=ring\n' "$home/calendar.ics" >"$with/Documents/lumetrix/Tindra/Calendars.ini"
fi

# Starts the program in a home and waits for its icon; leaves the milliseconds
# in $took and the pid in $started.
time_to_icon() {
  local out
  out=$("$watch" env HOME="$1" TMPDIR="$1/tmp" XDG_CONFIG_HOME="$1/.config" QT_QPA_PLATFORM=xcb \
    "$prog") || { echo "$prog showed no icon" >&2; exit 1; }
  read -r took started <<<"$out"
}

# Milliseconds from now until the program's handled mark is there: its first
# look at the sources, calendars included.
until_looked() {
  local mark=$1/Documents/lumetrix/Tindra/Alarms.handled start
  start=$(date +%s%3N)
  for _ in $(seq 3000); do
    [[ -e $mark ]] && { echo $(($(date +%s%3N) - start)); return; }
    sleep 0.01
  done
  echo "never"
}

plain_ms=()
with_ms=()
looked_ms=()
for _ in $(seq "$runs"); do
  rm -f "$plain/Documents/lumetrix/Tindra/Alarms.handled" "$with/Documents/lumetrix/Tindra/Alarms.handled"
  time_to_icon "$plain"
  plain_ms+=("$took")
  stop "$started"
  sleep 1
  time_to_icon "$with"
  with_ms+=("$took")
  looked_ms+=("$(until_looked "$with")")
  stop "$started"
  sleep 1
done

echo "runs: $runs, turn about, calendar of $events events ($kind)"
echo "exec to tray icon, no calendar, ms: ${plain_ms[*]} (median $(median "${plain_ms[@]}"))"
echo "exec to tray icon, with the calendar, ms: ${with_ms[*]} (median $(median "${with_ms[@]}"))"
echo "  against the start without it: $(ratio "$(median "${with_ms[@]}")" "$(median "${plain_ms[@]}")")"
echo "icon to the first look with the calendar, ms: ${looked_ms[*]}"
