#!/usr/bin/env bash
# What the program costs while it sits armed and while an alarm rings, and how
# long the silence is between the end of the alarm's sound and its restart.
#   bench/app/ring.sh BUILD_DIR [IDLE_SECONDS] [RING_SECONDS]
# Uses the X display in DISPLAY (with a tray host) and the audio server of the
# session, or starts the test services itself when there is no display.
set -euo pipefail
build=$(realpath "$1")
idle_s=${2:-60}
ring_s=${3:-30}
prog=$build/app/tindra
tool=$build/tools/tindra-alarms
# shellcheck source=desktop.sh
source "$(dirname "$0")/desktop.sh"
bench_desktop ring
# Through env(1), so that $! is the program itself and not a subshell.
env_run=(env HOME="$home" TMPDIR="$home/tmp" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb)

# A two-second tone, so that restarts are easy to hear and to find.
sox -n -r 22050 -c 1 -b 16 "$home/tone.wav" synth 2.0 sine 880 vol 0.5

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure_cpu() { # pid seconds -> "cpu_seconds percent"
  local t0 t1
  t0=$(cpu_ticks "$1")
  sleep "$2"
  t1=$(cpu_ticks "$1")
  awk -v d=$((t1 - t0)) -v s="$2" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f s of CPU in %d s (%.2f %%)", d / hz, s, 100 * d / hz / s }'
}

# Armed and idle: one alarm twelve hours ahead.
"${env_run[@]}" "$tool" add --interval 12:00:00 --sound "$home/tone.wav" >/dev/null
"${env_run[@]}" "$prog" >/dev/null 2>&1 &
pid=$!
sleep 3
echo "armed, idle:  $(measure_cpu "$pid" "$idle_s"); resident $(awk '/VmRSS/ {print $2}' "/proc/$pid/status") KiB"
kill "$pid"
wait "$pid" 2>/dev/null || true

# Ringing: an alarm a few seconds after start.
rm -f "$home/Documents/lumetrix/Tindra/Alarms.alm"
"${env_run[@]}" "$tool" add --interval 0:00:04 --message "Benchmark" --sound "$home/tone.wav" >/dev/null
"${env_run[@]}" "$prog" >/dev/null 2>&1 &
pid=$!
sleep 6
monitor=$(pactl get-default-sink 2>/dev/null || echo null).monitor
timeout 12 parecord --raw --format=s16le --rate=22050 --channels=1 -d "$monitor" >"$home/ring.raw" 2>/dev/null || true
echo "ringing:      $(measure_cpu "$pid" "$ring_s"); resident $(awk '/VmRSS/ {print $2}' "/proc/$pid/status") KiB"
kill "$pid"
wait "$pid" 2>/dev/null || true

# Gaps: silent stretches between two loud ones, in 5 ms frames.
python3 - "$home/ring.raw" <<'PY'
import array, math, sys
data = array.array('h', open(sys.argv[1], 'rb').read())
frame = 110  # 5 ms at 22050 Hz
loud = [math.sqrt(sum(x * x for x in data[i:i + frame]) / frame) > 500
        for i in range(0, len(data) - frame, frame)]
gaps, run, seen = [], 0, False
for l in loud:
    if l:
        if seen and run:
            gaps.append(run * 5)
        seen, run = True, 0
    elif seen:
        run += 1
bursts = sum(1 for a, b in zip([False] + loud, loud) if b and not a)
if gaps:
    print(f"restart gaps: {len(gaps)} in {len(loud) * 5 / 1000:.1f} s recorded, "
          f"{bursts} play-throughs; gap ms min {min(gaps)} median {sorted(gaps)[len(gaps) // 2]} max {max(gaps)}")
else:
    heard = sum(loud) * 5 / 1000
    print(f"restart gaps: none: {heard:.1f} s of sound without a break in {len(loud) * 5 / 1000:.1f} s recorded")
PY
