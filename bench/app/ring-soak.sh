#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A soak of RINGS rings of the player on the session's audio server (or the
# test services' when there is no display): resident memory and descriptors
# at its end against its start.
#   bench/app/ring-soak.sh PATH/TO/bench_ring_soak SOUND [RINGS]
set -euo pipefail
soak=$(realpath "$1")
sound=$(realpath "$2")
rings=${3:-1000}
here=$(dirname "$0")
# shellcheck source=desktop.sh
source "$here/desktop.sh"
bench_desktop ring-soak
start=$(date +%s)
env HOME="$home" QT_QPA_PLATFORM=offscreen "$soak" "$sound" "$rings"
echo "  in $(($(date +%s) - start)) s; load average $(cut -d' ' -f1-3 /proc/loadavg)"
