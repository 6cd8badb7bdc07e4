#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzzer for a bounded time (FUZZ_SECONDS, 60 by default) on a copy of
# its committed corpus, in a clang build of its own with ASan and UBSan. The test
# command (scripts/test.sh) runs it for 20 s each on the build it has made
# (TINDRA_FUZZ_BUILT=1); the committed corpus is replayed by fuzz_corpus_tests too.
# A finding leaves its input under <build>/crashes/ and fails the script.
# With --merge, new inputs that reach new code are added to the committed corpus.
set -euo pipefail
cd "$(dirname "$0")/../.."

SECONDS_EACH=${FUZZ_SECONDS:-60}
BUILD_DIR=${TINDRA_FUZZ_BUILD_DIR:-build-fuzz}
MERGE=0
[[ "${1:-}" == "--merge" ]] && MERGE=1

if [[ -z "${TINDRA_FUZZ_BUILT:-}" ]]; then
  # clang and libFuzzer's runtime come with the test packages.
  scripts/install-deps.sh --test
  CXX=clang++-14 cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTINDRA_FUZZ=ON -DTINDRA_BUILD_BENCH=OFF
  cmake --build "$BUILD_DIR" --target fuzz_record_scan fuzz_settings fuzz_calendar --parallel "$(nproc)"
fi

mkdir -p "$BUILD_DIR/crashes"
status=0
for target in record_scan settings calendar; do
  work="$BUILD_DIR/corpus/$target"
  rm -rf "$work"
  mkdir -p "$work"
  cp tests/fuzz/corpus/$target/* "$work/"
  echo "fuzz_$target: ${SECONDS_EACH}s"
  if ! "$BUILD_DIR/tests/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -max_len=8192 \
      -artifact_prefix="$BUILD_DIR/crashes/$target-" -print_final_stats=1 "$work"; then
    status=1
  fi
  if ((MERGE)); then
    "$BUILD_DIR/tests/fuzz/fuzz_$target" -merge=1 "tests/fuzz/corpus/$target" "$work"
  fi
done
exit $status
