#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tindra and runs every test, on a fresh Debian 12 machine as on a used one.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
scripts/check-format.sh

BUILD_DIR=${TINDRA_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --parallel "$(nproc)"

source scripts/services.sh
trap stop_services EXIT
start_services

ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 300 "$@"
