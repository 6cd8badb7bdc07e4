#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How late an alarm rings: from the instant it is due to the moment its sound
# stream appears on the audio server, over RUNS runs, each a fresh start of the
# program with one alarm five seconds ahead (after the sound module is loaded,
# as it is for any alarm but one due in the first two seconds), held against
# the goal of 25 ms.
#   bench/app/lateness.sh BUILD_DIR [RUNS]
# Uses the X display in DISPLAY (with a tray host) and the audio server of the
# session, or starts the test services itself when there is no display.
set -euo pipefail
runs=${2:-7}
goal_ms=25
here=$(dirname "$0")
# shellcheck source=desktop.sh
source "$here/desktop.sh"
build_programs "$1"
# shellcheck source=figures.sh
source "$here/figures.sh"
bench_desktop lateness
# Through env(1), so that $! is the program itself and not a subshell.
env_run=(env HOME="$home" TMPDIR="$home/tmp" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb)

streams=$home/streams.log
watch_streams "$watch" "$streams"

late_ms=()
for _ in $(seq "$runs"); do
  rm -f "$home/Documents/lumetrix/Tindra/Alarms.alm"
  # Set on a whole second, so that the instant it is due is known to the microsecond.
  set_at=$(date +%s)
  due_us=$(((set_at + 5) * 1000000))
  "${env_run[@]}" "$tool" --now "$(date -d "@$set_at" '+%F %T')" add --interval 0:00:05 \
    --message "Lateness" >/dev/null
  "${env_run[@]}" "$prog" >/dev/null 2>&1 &
  pid=$!
  heard=""
  for _ in $(seq 300); do
    heard=$(awk -v p="$pid" '$2 == p {print $1; exit}' "$streams")
    [[ -n "$heard" ]] && break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ -n "$heard" ]] || { echo "run $((${#late_ms[@]} + 1)): no sound stream in 15 s" >&2; exit 1; }
  late_ms+=("$(awk -v h="$heard" -v d="$due_us" 'BEGIN {printf "%.1f", (h - d) / 1000}')")
done

sorted=$(printf '%s\n' "${late_ms[@]}" | sort -g)
med=$(awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}' <<<"$sorted")
echo "runs: $runs; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "due instant to the alarm's sound stream on the audio server, ms: ${late_ms[*]}"
echo "  median $med (min..max $(head -1 <<<"$sorted")..$(tail -1 <<<"$sorted")), against the goal of $goal_ms ms: $(ratio "$med" "$goal_ms")"
