#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package tindra_<version>_<arch>.deb into the top folder.
# Install it with: sudo apt install ./tindra_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --package

BUILD_DIR=${TINDRA_PACKAGE_BUILD_DIR:-build-package}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTINDRA_BUILD_TESTS=OFF -DTINDRA_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
(cd "$BUILD_DIR" && cpack -G DEB -B "$PWD/packages")
deb=$(ls -t "$BUILD_DIR"/packages/tindra_*.deb | head -n1)
cp "$deb" .
echo "Built ./$(basename "$deb")"
