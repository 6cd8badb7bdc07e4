#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `tindra-alarms next` on alarm files of 10^6 records against `cat` of the same
# file to /dev/null, both from the page cache, in one run: for each mix of
# records (one-time alarms only, weekly ones only, the two mixed, and weekly
# ones all tied at one time of day, the scan's worst case), RUNS alternating
# runs of each, the medians and their ratio, the best runs and theirs, and the
# spread (min..max) of each. TINDRA_ALARMS may name several builds separated by
# commas (an older one beside the new, say): each is timed in the same turns.
#
#   next.sh TINDRA_ALARMS[,TINDRA_ALARMS...] BENCH_MAKE_ALARMS [RUNS] [MIX...]
set -euo pipefail
IFS=, read -r -a companions <<<"$1"
maker=$2
runs=${3:-15}
shift $(($# < 3 ? $# : 3))
mixes=("$@")
((${#mixes[@]})) || mixes=(one-time recurring mixed tied)
records=1000000
now="2026-06-01 12:00:00"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

us() { echo $((($2 - $1) / 1000)); } # ns -> µs
stats() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {printf "%d %d %d", v[int((NR+1)/2)], v[1], v[NR]}'; }
ms() { printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100)); }

echo "records: $records ($((records * 392 / 1000000)) MB) a file, $runs runs each, turn about;" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
for mix in "${mixes[@]}"; do
  file="$dir/$mix.alm"
  "$maker" "$file" "$records" "$mix"
  cat "$file" >/dev/null # into the page cache
  cat_us=()
  declare -A next_us=()
  for c in "${companions[@]}"; do
    "$c" --file "$file" --now "$now" next >/dev/null
    next_us[$c]=""
  done
  for ((i = 0; i < runs; i++)); do
    t0=$(date +%s%N); cat "$file" >/dev/null; t1=$(date +%s%N)
    cat_us+=("$(us "$t0" "$t1")")
    for c in "${companions[@]}"; do
      t0=$(date +%s%N); "$c" --file "$file" --now "$now" next >/dev/null; t1=$(date +%s%N)
      next_us[$c]+=" $(us "$t0" "$t1")"
    done
  done
  read -r cat_med cat_min cat_max <<<"$(stats "${cat_us[@]}")"
  echo "$mix records:"
  echo "  cat (floor):        median $(ms "$cat_med") ms  (min..max $(ms "$cat_min")..$(ms "$cat_max") ms)"
  for c in "${companions[@]}"; do
    # shellcheck disable=SC2086
    read -r next_med next_min next_max <<<"$(stats ${next_us[$c]})"
    ((${#companions[@]} == 1)) || echo "  $c:"
    echo "  tindra-alarms next: median $(ms "$next_med") ms  (min..max $(ms "$next_min")..$(ms "$next_max") ms)"
    awk -v a="$next_med" -v b="$cat_med" 'BEGIN {printf "  ratio next/cat:     %.2fx (medians)\n", a / b}'
    awk -v a="$next_min" -v b="$cat_min" 'BEGIN {printf "  ratio next/cat:     %.2fx (best runs)\n", a / b}'
  done
  unset next_us
  rm -f "$file"
done
