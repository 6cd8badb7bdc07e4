#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the program costs while it sits armed and while an alarm rings, held
# against the audio server's own share over the same seconds, and how long the
# silence is between the end of the alarm's sound and its restart.
#   bench/app/ring.sh BUILD_DIR [IDLE_SECONDS] [RING_SECONDS]
# Uses the X display in DISPLAY (with a tray host) and the audio server of the
# session, or starts the test services itself when there is no display.
set -euo pipefail
build=$(realpath "$1")
idle_s=${2:-60}
ring_s=${3:-30}
prog=$build/app/tindra
tool=$build/tools/tindra-alarms
here=$(dirname "$0")
# shellcheck source=desktop.sh
source "$here/desktop.sh"
# shellcheck source=figures.sh
source "$here/figures.sh"
bench_desktop ring
# Through env(1), so that $! is the program itself and not a subshell.
env_run=(env HOME="$home" TMPDIR="$home/tmp" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb)

audio_server_pid() {
  if [[ -n "${PULSE_RUNTIME_PATH:-}" && -s "$PULSE_RUNTIME_PATH/pid" ]]; then
    cat "$PULSE_RUNTIME_PATH/pid"
  else
    pgrep -n -u "$(id -u)" -x 'pulseaudio|pipewire-pulse|pipewire' || true
  fi
}
server=$(audio_server_pid)
[[ -n "$server" ]] || { echo "no audio server to hold the ring against" >&2; exit 1; }

# A two-second tone, so that restarts are easy to hear and to find.
sox -n -r 22050 -c 1 -b 16 "$home/tone.wav" synth 2.0 sine 880 vol 0.5

# Armed and idle: one alarm twelve hours ahead.
"${env_run[@]}" "$tool" add --interval 12:00:00 --sound "$home/tone.wav" >/dev/null
"${env_run[@]}" "$prog" >/dev/null 2>&1 &
pid=$!
sleep 3
sample_costs "$idle_s" "$pid"
echo "armed, idle ($idle_s s): ${cpu_pct[$pid]} % of a core," \
  "$(awk -v w="${wakeups_per_s[$pid]}" 'BEGIN { printf "%.1f", w * 60 }') wake-ups a minute;" \
  "resident $(resident_kib "$pid") KiB, private $(private_kib "$pid") KiB"
kill "$pid"
wait "$pid" 2>/dev/null || true

# Ringing: an alarm a few seconds after start, measured first and listened to
# after, so that the recorder's share is not counted as the audio server's.
rm -f "$home/Documents/lumetrix/Tindra/Alarms.alm"
"${env_run[@]}" "$tool" add --interval 0:00:04 --message "Benchmark" --sound "$home/tone.wav" >/dev/null
"${env_run[@]}" "$prog" >/dev/null 2>&1 &
pid=$!
sleep 6
sample_costs "$ring_s" "$pid" "$server"
echo "ringing ($ring_s s): program ${cpu_pct[$pid]} % of a core, ${wakeups_per_s[$pid]} wake-ups/s;" \
  "audio server ${cpu_pct[$server]} %, ${wakeups_per_s[$server]} wake-ups/s"
echo "  against the audio server: CPU $(ratio "${cpu_pct[$pid]}" "${cpu_pct[$server]}")," \
  "wake-ups $(ratio "${wakeups_per_s[$pid]}" "${wakeups_per_s[$server]}")"
echo "  busiest threads: ${threads[$pid]}"
echo "  resident $(resident_kib "$pid") KiB, private $(private_kib "$pid") KiB"
monitor=$(pactl get-default-sink 2>/dev/null || echo null).monitor
timeout 12 parecord --raw --format=s16le --rate=22050 --channels=1 -d "$monitor" >"$home/ring.raw" 2>/dev/null || true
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
