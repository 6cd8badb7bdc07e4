#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a wake helper that never ends its line costs the program: a stand-in
# helper says it is ready, then writes 16 MiB without a line end. The program's
# private memory when the alarm rings is held against the same program's with
# a stand-in that writes nothing more, in the same run; the fault must be said
# once and the alarm must ring.
#   bench/app/wake-line.sh BUILD_DIR
# Uses the X display in DISPLAY (with a tray host), or starts the test services.
set -euo pipefail
build=$(realpath "$1")
tool=$build/tools/tindra-alarms
here=$(dirname "$0")
# shellcheck source=desktop.sh
source "$here/desktop.sh"
# shellcheck source=figures.sh
source "$here/figures.sh"
bench_desktop wake-line
env_run=(env HOME="$home" TMPDIR="$home/tmp" XDG_CONFIG_HOME="$home/.config"
  XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb)
mkdir -m 700 "$home/run"

# The program as installed, with a stand-in beside it where the helper goes.
prog_with() {
  local dir=$home/$1
  mkdir -p "$dir"
  cp "$build/app/tindra" "$build/app/libtindra-sound.so" "$build/app/DefaultAlarm.wav" "$dir/"
  printf '#!/bin/sh\necho ready\n%s\nexec cat >/dev/null\n' "$2" >"$dir/tindra-wake"
  chmod +x "$dir/tindra-wake"
  echo "$dir/tindra"
}
quiet=$(prog_with quiet ":")
flood=$(prog_with flood "yes x | tr -d '\\n' | head -c 16777216")

declare -A memory reports
for run in quiet flood; do
  rm -f "$home/Documents/lumetrix/Tindra/"*
  "${env_run[@]}" "$tool" add --interval 0:00:08 --message Bench >/dev/null
  prog=${!run}
  "${env_run[@]}" "$prog" >/dev/null 2>"$home/$run.err" &
  pid=$!
  rang=no
  for _ in $(seq 300); do
    if xdotool search --all --onlyvisible --pid "$pid" --name '^Alarm - Bench$' >/dev/null 2>&1; then
      rang=yes
      break
    fi
    sleep 0.1
  done
  memory[$run]=$(private_kib "$pid")
  reports[$run]=$(grep -c "cannot wake the computer" "$home/$run.err" || true)
  echo "$run helper: rang $rang, private $(printf '%s' "${memory[$run]}") KiB, fault said ${reports[$run]} time(s)"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
echo "16 MiB without a line end: +$((memory[flood] - memory[quiet])) KiB private," \
  "$(ratio "${memory[flood]}" "${memory[quiet]}") of the quiet helper's run"
