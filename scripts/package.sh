#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package tindra_<version>_<arch>.deb into the top folder.
# Install it with: sudo apt install ./tindra_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --package

BUILD_DIR=${TINDRA_PACKAGE_BUILD_DIR:-build-package}
# Debian's hardening, as its own packages are built: stack protector, fortified
# functions, read-only relocations bound at start (bindnow), control-flow
# protection. CMake reads CXXFLAGS and LDFLAGS at its first configure only, so
# they are handed over as cache values, which a configure every time replaces.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
  -DTINDRA_BUILD_TESTS=OFF -DTINDRA_WERROR=OFF -DTINDRA_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
(cd "$BUILD_DIR" && cpack -G DEB -B "$PWD/packages")
deb=$(ls -t "$BUILD_DIR"/packages/tindra_*.deb | head -n1)
cp "$deb" .
echo "Built ./$(basename "$deb")"
# Debian's own checks; an error or a warning fails the build (infos are listed).
lintian --fail-on error,warning --info --display-info "./$(basename "$deb")"
