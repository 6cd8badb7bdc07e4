#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tindra, installs it for this user (~/.local) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

PREFIX=${TINDRA_PREFIX:-$HOME/.local}
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTINDRA_BUILD_TESTS=OFF -DTINDRA_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX"
cmake --build build-release --parallel "$(nproc)"
cmake --install build-release

dir="$PREFIX/lib/tindra"
# The wake helper alone may set a timer that wakes the computer from sleep.
# Without it the program runs and rings, but a suspended computer sleeps on.
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
if ! $SUDO setcap cap_wake_alarm+ep "$dir/tindra-wake"; then
  echo "Could not give $dir/tindra-wake the capability cap_wake_alarm: alarms will not wake" \
    "the computer from sleep (tindra-alarms wake says so)." >&2
fi
if [[ -x "$dir/tindra" ]]; then
  exec "$dir/tindra" "$@"
else
  exec "$dir/tindra-alarms" "${@:-next}"
fi
