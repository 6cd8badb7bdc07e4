#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzzer for a bounded time (FUZZ_SECONDS, 60 by default) on a copy of
# its committed corpus, in a clang build of its own with ASan and UBSan. Not part
# of the test command; the committed corpus is replayed there by fuzz_corpus_tests.
# A crash leaves its input under build-fuzz/crashes/ and fails the script.
# With --merge, new inputs that reach new code are added to the committed corpus.
set -euo pipefail
cd "$(dirname "$0")/../.."

SECONDS_EACH=${FUZZ_SECONDS:-60}
BUILD_DIR=${TINDRA_FUZZ_BUILD_DIR:-build-fuzz}
MERGE=0
[[ "${1:-}" == "--merge" ]] && MERGE=1

# libFuzzer's runtime comes with clang's own package.
FUZZ_PKGS=(clang-14 libfuzzer-14-dev)
missing=()
for p in "${FUZZ_PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

CXX=clang++-14 cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTINDRA_FUZZ=ON -DTINDRA_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" --target fuzz_record_scan fuzz_settings --parallel "$(nproc)"

mkdir -p "$BUILD_DIR/crashes"
status=0
for target in record_scan settings; do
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
