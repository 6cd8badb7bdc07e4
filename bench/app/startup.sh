#!/usr/bin/env bash
# Start-up time of the program, from exec to its tray icon on the screen, held
# against the smallest Qt tray program (built beside the benchmark) started the
# same way in the same run, turn about; and the program's memory once idle
# (tray icon, hidden window, one armed timer).
#   bench/app/startup.sh PATH/TO/tindra PATH/TO/bench_minimal_tray [RUNS]
# Uses the X display in DISPLAY (it needs a tray host there), or starts the
# test services itself when there is none.
set -euo pipefail
prog=$(realpath "$1")
floor=$(realpath "$2")
runs=${3:-9}
here=$(dirname "$0")
# shellcheck source=desktop.sh
source "$here/desktop.sh"
# shellcheck source=figures.sh
source "$here/figures.sh"
bench_desktop startup
: >"$home/Documents/lumetrix/Tindra/Alarms.alm" # not a first run: no tips
env_run=(env HOME="$home" TMPDIR="$home/tmp" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb)

tray_icon_shown() {
  local w
  for w in $(xdotool search --pid "$1" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q IsViewable && return 0
  done
  return 1
}

# Starts a program and waits for its icon; leaves the milliseconds that took
# in $took and the program's pid in $started.
time_to_icon() {
  local t0 t1
  t0=$(date +%s%N)
  "${env_run[@]}" "$1" >/dev/null 2>&1 &
  started=$!
  until tray_icon_shown "$started"; do
    kill -0 "$started" 2>/dev/null || { echo "$1 ended before showing its icon" >&2; exit 1; }
    sleep 0.005
  done
  t1=$(date +%s%N)
  took=$(((t1 - t0) / 1000000))
}

stop() { kill "$1"; wait "$1" 2>/dev/null || true; }

floor_ms=()
prog_ms=()
rss=()
private=()
for _ in $(seq "$runs"); do
  time_to_icon "$floor"
  floor_ms+=("$took")
  stop "$started"
  sleep 1
  time_to_icon "$prog"
  prog_ms+=("$took")
  sleep 5
  rss+=("$(resident_kib "$started")")
  private+=("$(private_kib "$started")")
  stop "$started"
  sleep 1
done

echo "runs: $runs, turn about"
echo "exec to tray icon, smallest tray program, ms: ${floor_ms[*]} (median $(median "${floor_ms[@]}"))"
echo "exec to tray icon, tindra, ms: ${prog_ms[*]} (median $(median "${prog_ms[@]}"))"
echo "  against the smallest tray program: $(ratio "$(median "${prog_ms[@]}")" "$(median "${floor_ms[@]}")")" \
  "(per-run ratios $(for i in "${!prog_ms[@]}"; do ratio "${prog_ms[$i]}" "${floor_ms[$i]}"; echo; done | sort -n | sed -n '1p;$p' | paste -sd '-'))"
echo "armed and idle, resident KiB: ${rss[*]} (median $(median "${rss[@]}")), private KiB: ${private[*]} (median $(median "${private[@]}"))"
