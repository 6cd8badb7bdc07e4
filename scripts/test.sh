#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tindra and runs every test, on a fresh Debian 12 machine as on a used one:
# the engine's and the companion's tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzzer for a bounded time, then the whole
# suite on a sealed test desktop. Any failure, sanitizer report or fuzzer
# finding fails the command. Arguments go to the last ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
scripts/check-format.sh
# Every stage below in the same environment on any machine; the desktop
# services come later, just before the tests that need them.
source scripts/services.sh
seal_environment

BUILD_DIR=${TINDRA_BUILD_DIR:-build}
SANITIZE_DIR=${TINDRA_SANITIZE_BUILD_DIR:-build-sanitize}
FUZZ_SECONDS=${FUZZ_SECONDS:-20}
# ccache, where a contributor has it, shares objects between the builds and runs.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINDRA_WERROR=ON "${launcher[@]}"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"

# The Qt-free parts (engine, companion, fuzz targets) with clang, ASan and UBSan;
# any report ends the process with an error.
CXX=clang++-14 CC=clang-14 cmake -S . -B "$SANITIZE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTINDRA_FUZZ=ON -DTINDRA_BUILD_BENCH=OFF "${launcher[@]}"
cmake --build "$SANITIZE_DIR" --parallel "$(nproc)" \
  --target engine_tests calendar_tests tools_tests fuzz_corpus_tests fuzz_record_scan fuzz_settings \
  fuzz_calendar
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
for t in engine/engine_tests engine/calendar_tests tools/tools_tests fuzz/fuzz_corpus_tests; do
  echo "== $t with ASan and UBSan"
  "$SANITIZE_DIR/tests/$t" --gtest_brief=1
done
echo "== the fuzzers, ${FUZZ_SECONDS}s each"
FUZZ_SECONDS=$FUZZ_SECONDS TINDRA_FUZZ_BUILD_DIR=$SANITIZE_DIR TINDRA_FUZZ_BUILT=1 \
  tests/fuzz/run-fuzzers.sh
unset ASAN_OPTIONS UBSAN_OPTIONS

trap stop_services EXIT
start_services

ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 300 "$@"
