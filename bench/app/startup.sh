#!/usr/bin/env bash
# Start-up time of the program, from exec to its tray icon on the screen, and its
# resident memory once idle (tray icon, hidden window, one armed timer).
#   bench/app/startup.sh PATH/TO/tindra [RUNS]
# Uses the X display in DISPLAY (it needs a tray host there), or starts the
# test services itself when there is none.
set -euo pipefail
prog=$(realpath "$1")
runs=${2:-5}
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
bench_desktop startup
: >"$home/Documents/lumetrix/Tindra/Alarms.alm" # not a first run: no tips

tray_icon_shown() {
  local w
  for w in $(xdotool search --pid "$1" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q IsViewable && return 0
  done
  return 1
}

startup=()
rss=()
for _ in $(seq "$runs"); do
  t0=$(date +%s%N)
  HOME=$home TMPDIR=$home/tmp XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=xcb "$prog" >/dev/null 2>&1 &
  pid=$!
  until tray_icon_shown "$pid"; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its icon" >&2; exit 1; }
    sleep 0.005
  done
  t1=$(date +%s%N)
  startup+=($(((t1 - t0) / 1000000)))
  sleep 5
  rss+=($(awk '/VmRSS/ {print $2}' "/proc/$pid/status"))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "runs: $runs"
echo "exec to tray icon, ms: ${startup[*]} (median $(median "${startup[@]}"))"
echo "idle resident memory, KiB: ${rss[*]} (median $(median "${rss[@]}"))"
