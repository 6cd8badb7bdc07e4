#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of the program, from exec to its tray icon on the screen (the
# moment the tray has docked it and it is viewable), held
# against the smallest Qt tray program (built beside the benchmark) started the
# same way in the same run, turn about; and the program's memory once idle
# (tray icon, hidden window, one armed timer).
#   bench/app/startup.sh PATH/TO/tindra PATH/TO/bench_minimal_tray [RUNS]
# Uses the X display in DISPLAY (it needs a tray host there), or starts the
# test services itself when there is none.
set -euo pipefail
prog=$(realpath "$1")
floor=$(realpath "$2")
watch=$(dirname "$floor")/bench_icon_watch
runs=${3:-9}
here=$(dirname "$0")
# shellcheck source=desktop.sh
source "$here/desktop.sh"
# shellcheck source=figures.sh
source "$here/figures.sh"
bench_desktop startup
: >"$home/Documents/lumetrix/Tindra/Alarms.alm" # not a first run: no tips
env_run=(env HOME="$home" TMPDIR="$home/tmp" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb)

# Starts a program and waits for its icon; leaves the milliseconds that took
# in $took and the program's pid in $started. The watch beside the floor learns
# the moment from the X server's events, so that it takes no processor from
# the program it times.
time_to_icon() {
  local out
  out=$("$watch" "${env_run[@]}" "$1") || { echo "$1 showed no icon" >&2; exit 1; }
  read -r took started <<<"$out"
}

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
