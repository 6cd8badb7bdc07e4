#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's memory armed and idle, and while an alarm rings, with the
# default sound and with a three-minute stereo MP3, held against the smallest
# Qt tray program's idle memory in the same run: resident and private (dirty)
# KiB, threads, mappings and descriptors, idle and ringing, and their growth.
# BUILD_DIR may name several builds separated by commas (an older one beside
# the new, say): each is measured in the same turns.
#   bench/app/ring-memory.sh BUILD_DIR[,BUILD_DIR...] PATH/TO/bench_minimal_tray [RUNS]
# Uses the X display in DISPLAY (with a tray host) and the audio server of the
# session, or starts the test services itself when there is no display.
set -euo pipefail
IFS=, read -r -a builds <<<"$1"
floor=$(realpath "$2")
runs=${3:-3}
here=$(dirname "$0")
# shellcheck source=desktop.sh
source "$here/desktop.sh"
# shellcheck source=figures.sh
source "$here/figures.sh"
bench_desktop ring-memory
# A file just written (a build's binaries) counts as dirty in every process
# that maps it until the kernel has written it back: private memory it is not.
sync
env_run=(env HOME="$home" TMPDIR="$home/tmp" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb)
alarms=$home/Documents/lumetrix/Tindra/Alarms.alm

# Three minutes of two tones, a different one on each side.
sox -n -r 44100 -c 2 -C 128 "$home/long.mp3" synth 180 sine 440 sine 660 vol 0.4 remix 1 2 2>/dev/null

# "resident private threads mappings descriptors" of a process.
costs() {
  echo "$(resident_kib "$1") $(private_kib "$1") $(ls "/proc/$1/task" | wc -l)" \
    "$(wc -l <"/proc/$1/maps") $(ls "/proc/$1/fd" | wc -l)"
}

# Idle once its sound module has loaded (two seconds after start), then
# ringing: the alarm falls due 12 s after start and is measured 8 s into its
# ring, when a short sound has long been decoded and a long one is playing.
measure() {
  local prog=$1 sound=$2 pid
  : >"$alarms"
  "${env_run[@]}" "$(dirname "$prog")/../tools/tindra-alarms" add --interval 0:00:12 \
    --message "Benchmark" --sound "$sound" >/dev/null
  "${env_run[@]}" "$prog" >/dev/null 2>&1 &
  pid=$!
  sleep 7
  idle=$(costs "$pid")
  sleep 13
  ringing=$(costs "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

floor_private=()
floor_resident=()
declare -A rows
for ((run = 0; run < runs; run++)); do
  "${env_run[@]}" "$floor" >/dev/null 2>&1 &
  fpid=$!
  sleep 7
  read -r r p _ <<<"$(costs "$fpid")"
  floor_resident+=("$r")
  floor_private+=("$p")
  kill "$fpid"
  wait "$fpid" 2>/dev/null || true
  for b in "${builds[@]}"; do
    for sound in default long; do
      file=$(realpath "$b")/app/DefaultAlarm.wav
      [[ $sound == long ]] && file=$home/long.mp3
      measure "$(realpath "$b")/app/tindra" "$file"
      rows["$b $sound"]+="$idle $ringing;"
    done
  done
done

fp=$(median "${floor_private[@]}")
fr=$(median "${floor_resident[@]}")
echo "$runs runs each, turn about; medians; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "floor (bench_minimal_tray, idle): resident $fr KiB, private $fp KiB"
for b in "${builds[@]}"; do
  for sound in default long; do
    IFS=';' read -r -a samples <<<"${rows["$b $sound"]}"
    # Each figure's median over the runs, column by column.
    read -r ir ip it im id rr rp rt rm rd <<<"$(for c in $(seq 1 10); do
      median $(for s in "${samples[@]}"; do echo "$s" | cut -d' ' -f"$c"; done)
    done | paste -sd' ')"
    label="default sound (Wave)"
    [[ $sound == long ]] && label="three-minute stereo MP3"
    echo "$b, $label:"
    echo "  idle:    resident $ir KiB, private $ip KiB ($(ratio "$ip" "$fp") the floor's)," \
      "threads $it, mappings $im, descriptors $id"
    echo "  ringing: resident $rr KiB (+$((rr - ir))), private $rp KiB (+$((rp - ip)))," \
      "threads $rt, mappings $rm, descriptors $rd"
  done
done
