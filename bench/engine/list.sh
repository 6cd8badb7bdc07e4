#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `tindra-alarms list` and `tindra-alarms --json list` on mixed alarm files of
# 10^5 and 10^6 records, output to /dev/null, against `cat` of the same file,
# all from the page cache, in one run: RUNS alternating runs of each, the
# medians and best runs and their ratios to cat's, and each one's peak RSS
# (the largest of its runs), which is not to grow with the file.
# TINDRA_ALARMS may name several builds separated by commas (an older one
# beside the new, say): each is timed in the same turns.
#
#   list.sh TINDRA_ALARMS[,TINDRA_ALARMS...] BENCH_MAKE_ALARMS [RUNS] [RECORDS...]
set -euo pipefail
IFS=, read -r -a companions <<<"$1"
maker=$2
runs=${3:-9}
shift $(($# < 3 ? $# : 3))
sizes=("$@")
((${#sizes[@]})) || sizes=(100000 1000000)

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

stats() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {printf "%d %d", v[int((NR+1)/2)], v[1]}'; }
ms() { printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100)); }
# Runs the command with its output to /dev/null; prints "µs peak-KiB".
timed() {
  local t0 t1 kb
  t0=$(date +%s%N)
  kb=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n1)
  t1=$(date +%s%N)
  echo "$((($t1 - $t0) / 1000)) $kb"
}

echo "$runs runs each, turn about; load average $(cut -d' ' -f1-3 /proc/loadavg)"
for records in "${sizes[@]}"; do
  file="$dir/mixed.alm"
  "$maker" "$file" "$records" mixed
  cat "$file" >/dev/null # into the page cache
  declare -A us=() kb=()
  names=(cat)
  for c in "${companions[@]}"; do names+=("$c list" "$c --json list"); done
  for n in "${names[@]}"; do us[$n]=""; kb[$n]=0; done
  for ((i = 0; i < runs; i++)); do
    for n in "${names[@]}"; do
      if [[ $n == cat ]]; then
        read -r t k <<<"$(timed cat "$file")"
      else
        read -r c args <<<"$n"
        # shellcheck disable=SC2086
        read -r t k <<<"$(timed "$c" --file "$file" $args)"
      fi
      us[$n]+=" $t"
      ((k > kb[$n])) && kb[$n]=$k
    done
  done
  echo "$records records ($((records * 392 / 1000000)) MB):"
  # shellcheck disable=SC2086
  read -r cat_med cat_min <<<"$(stats ${us[cat]})"
  for n in "${names[@]}"; do
    # shellcheck disable=SC2086
    read -r med min <<<"$(stats ${us[$n]})"
    awk -v n="$n" -v med="$med" -v min="$min" -v cm="$cat_med" -v cb="$cat_min" -v kb="${kb[$n]}" \
      'BEGIN {printf "  %-60s median %7.1f ms (%.2fx cat)  best %7.1f ms (%.2fx cat)  peak RSS %6.1f MB\n",
              n, med / 1000, med / cm, min / 1000, min / cb, kb / 1024}'
  done
  unset us kb
  rm -f "$file"
done
