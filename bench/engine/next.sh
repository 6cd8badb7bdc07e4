#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `tindra-alarms next` on an alarm file of 10^6 records against `cat` of the same
# file to /dev/null, both from the page cache, in one run: RUNS alternating runs
# of each, the medians and their ratio, and the spread (min..max) of each.
#
#   next.sh TINDRA_ALARMS BENCH_MAKE_ALARMS [RUNS]
set -euo pipefail
companion=$1
maker=$2
runs=${3:-15}
records=1000000

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file="$dir/Alarms.alm"
"$maker" "$file" "$records"
cat "$file" > /dev/null # into the page cache
"$companion" --file "$file" --now "2026-06-01 12:00:00" next > /dev/null

ms() { echo $(( ($2 - $1) / 1000 )); } # ns -> µs
cat_us=()
next_us=()
for ((i = 0; i < runs; i++)); do
  t0=$(date +%s%N); cat "$file" > /dev/null; t1=$(date +%s%N)
  cat_us+=("$(ms "$t0" "$t1")")
  t0=$(date +%s%N); "$companion" --file "$file" --now "2026-06-01 12:00:00" next > /dev/null
  t1=$(date +%s%N)
  next_us+=("$(ms "$t0" "$t1")")
done

stats() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {printf "%d %d %d", v[int((NR+1)/2)], v[1], v[NR]}'; }
read -r cat_med cat_min cat_max <<< "$(stats "${cat_us[@]}")"
read -r next_med next_min next_max <<< "$(stats "${next_us[@]}")"
echo "records:            $records ($(( records * 392 / 1000000 )) MB), $runs runs each"
echo "cat (floor):        median $((cat_med / 1000)).$(( (cat_med % 1000) / 100 )) ms  (min..max $((cat_min / 1000))..$((cat_max / 1000)) ms)"
echo "tindra-alarms next: median $((next_med / 1000)).$(( (next_med % 1000) / 100 )) ms  (min..max $((next_min / 1000))..$((next_max / 1000)) ms)"
awk -v a="$next_med" -v b="$cat_med" 'BEGIN {printf "ratio next/cat:     %.2fx\n", a / b}'
