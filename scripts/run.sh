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
if [[ -x "$dir/tindra" ]]; then
  exec "$dir/tindra" "$@"
else
  exec "$dir/tindra-alarms" "${@:-next}"
fi
