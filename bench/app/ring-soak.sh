#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A soak of RINGS rings of the player on the session's audio server (or the
# test services' when there is no display): resident memory and descriptors
# at its end against its start, within 1 MB and equal; and how long a ring
# takes to be heard, against the 25 ms an alarm may be late. Given the soak
# of another build (BEFORE), it runs that first on the same server, for
# figures before and after a change in one run.
#   bench/app/ring-soak.sh PATH/TO/bench_ring_soak SOUND [RINGS [BEFORE]]
set -euo pipefail
soak=$(realpath "$1")
sound=$(realpath "$2")
rings=${3:-1000}
before=${4:+$(realpath "$4")}
goal_ms=25
here=$(dirname "$0")
# shellcheck source=desktop.sh
source "$here/desktop.sh"
# shellcheck source=figures.sh
source "$here/figures.sh"
bench_desktop ring-soak

run() {
  local start out heard
  start=$(date +%s)
  out=$(env HOME="$home" QT_QPA_PLATFORM=offscreen "$2" "$sound" "$rings") || true
  echo "$1: $out" | sed '2,$s/^/  /'
  heard=$(sed -n 's/^Play to heard, ms: median \([0-9]*\).*/\1/p' <<<"$out")
  echo "  median Play to heard against the goal of $goal_ms ms: $(ratio "${heard:-0}" "$goal_ms");" \
    "in $(($(date +%s) - start)) s; load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

if [[ -n "$before" ]]; then
  run before "$before"
  run after "$soak"
else
  run soak "$soak"
fi
