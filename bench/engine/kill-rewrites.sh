#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kill -9 during `tindra-alarms remove` and `prune`, RUNS times (half each), each
# at a random moment within the time an undisturbed rewrite of the same file
# takes (measured first, in this run, as the floor the kills are spread over).
# After every kill the alarm file must be the old one or the new one, byte for
# byte; copies a kill leaves named are counted, and the next rewrite (the next
# run's, and one last undisturbed one) must clear them.
#
#   kill-rewrites.sh TINDRA_ALARMS BENCH_MAKE_ALARMS [RUNS] [RECORDS]
set -euo pipefail
companion=$1
maker=$2
runs=${3:-300}
records=${4:-50000}
now="2026-01-20 12:00:00" # about half of the records have passed: prune removes them

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/docs"
file="$dir/docs/Alarms.alm"
"$maker" "$dir/old" "$records"

# What each command leaves when nothing stops it, and how long it takes.
declare -A new us
for cmd in remove prune; do
  args=(remove 0)
  [[ $cmd == prune ]] && args=(prune)
  cp "$dir/old" "$file"
  t0=$(date +%s%N)
  "$companion" --file "$file" --now "$now" "${args[@]}" > /dev/null
  t1=$(date +%s%N)
  cp "$file" "$dir/new-$cmd"
  us[$cmd]=$(( (t1 - t0) / 1000 ))
  new[$cmd]="$dir/new-$cmd"
done
cmp -s "$dir/old" "${new[remove]}" && { echo "remove changed nothing" >&2; exit 1; }
cmp -s "$dir/old" "${new[prune]}" && { echo "prune changed nothing" >&2; exit 1; }

lost=0 old_kept=0 new_whole=0 named=0
for ((i = 0; i < runs; i++)); do
  cmd=remove
  args=(remove 0)
  if ((i % 2)); then cmd=prune; args=(prune); fi
  cp "$dir/old" "$file.fresh"
  mv "$file.fresh" "$file"
  "$companion" --file "$file" --now "$now" "${args[@]}" > /dev/null 2>&1 &
  pid=$!
  delay=$(( (RANDOM * 32768 + RANDOM) % (us[$cmd] + 1) ))
  sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
  kill -9 "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  if cmp -s "$file" "$dir/old"; then
    old_kept=$((old_kept + 1))
  elif cmp -s "$file" "${new[$cmd]}"; then
    new_whole=$((new_whole + 1))
  else
    lost=$((lost + 1))
  fi
  left=$(find "$dir/docs" -mindepth 1 ! -name Alarms.alm | wc -l)
  named=$((named + left))
done

cp "$dir/old" "$file"
"$companion" --file "$file" --now "$now" remove 0 > /dev/null
leftover=$(find "$dir/docs" -mindepth 1 ! -name Alarms.alm | wc -l)

echo "records:                      $records ($(( records * 392 / 1000000 )) MB)"
echo "undisturbed rewrite (floor):  remove ${us[remove]} us, prune ${us[prune]} us"
echo "runs killed:                  $runs (kills spread over 0..1 x the floor)"
echo "file old and whole:           $old_kept"
echo "file new and whole:           $new_whole"
echo "lost or torn:                 $lost"
echo "copies named right after kill: $named (cleared by the next rewrite)"
echo "left over at the end:         $leftover"
((lost == 0 && leftover == 0))
