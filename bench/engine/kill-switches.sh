#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kill -9 during `tindra-alarms off` and `on`, RUNS times (half each), each at a
# random moment within the time an undisturbed switch of the same alarms takes
# (measured first, in this run, as the floor the kills are spread over). After
# every kill the next command finishes what the killed one left, and then the
# alarm file and the off file together must hold every record exactly once:
# nothing lost, nothing doubled; no note of a switch may be left.
#
#   kill-switches.sh TINDRA_ALARMS BENCH_MAKE_ALARMS [RUNS] [RECORDS]
set -euo pipefail
companion=$1
maker=$2
runs=${3:-300}
records=${4:-5000}
now="2026-01-20 12:00:00"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/docs"
file="$dir/docs/Alarms.alm"
off="$dir/docs/Alarms.off"
"$maker" "$dir/all" "$records"

# Every record of both files, as sorted hex lines: the multiset that must not change.
held() {
  { cat "$file"; cat "$off" 2> /dev/null || true; } | od -An -v -tx1 -w392 | sort | sha256sum
}

# The starting points: all on, and three switched off (the first ones on).
cp "$dir/all" "$file"
rm -f "$off"
expected=$(held)
"$companion" --file "$file" --now "$now" off 0 1 2 > /dev/null
cp "$file" "$dir/some-on"
cp "$off" "$dir/some-off"

declare -A us
for cmd in off on; do
  if [[ $cmd == off ]]; then cp "$dir/all" "$file"; rm -f "$off"; args=(off 0 1 2)
  else cp "$dir/some-on" "$file"; cp "$dir/some-off" "$off"; args=(on $((records - 3)) $((records - 2)) $((records - 1))); fi
  t0=$(date +%s%N)
  "$companion" --file "$file" --now "$now" "${args[@]}" > /dev/null
  t1=$(date +%s%N)
  us[$cmd]=$(( (t1 - t0) / 1000 ))
  [[ $(held) == "$expected" ]] || { echo "an undisturbed $cmd changed the records" >&2; exit 1; }
done

lost_or_doubled=0 notes_left=0 interrupted=0
for ((i = 0; i < runs; i++)); do
  cmd=off
  args=(off 0 1 2)
  if ((i % 2)); then
    cmd=on
    args=(on $((records - 3)) $((records - 2)) $((records - 1)))
    cp "$dir/some-on" "$file"; cp "$dir/some-off" "$off"
  else
    cp "$dir/all" "$file"; rm -f "$off"
  fi
  "$companion" --file "$file" --now "$now" "${args[@]}" > /dev/null 2>&1 &
  pid=$!
  delay=$(( (RANDOM * 32768 + RANDOM) % (us[$cmd] + 1) ))
  sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
  kill -9 "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  [[ -e "$dir/docs/Alarms.switching" ]] && interrupted=$((interrupted + 1))
  # The next switch finishes the killed one first; an index no file holds
  # then changes nothing more.
  "$companion" --file "$file" --now "$now" on $((records * 2)) > /dev/null 2>&1 || true
  [[ $(held) == "$expected" ]] || lost_or_doubled=$((lost_or_doubled + 1))
  [[ -e "$dir/docs/Alarms.switching" ]] && notes_left=$((notes_left + 1))
done

echo "records:                      $records"
echo "undisturbed switch (floor):   off ${us[off]} us, on ${us[on]} us (three alarms each)"
echo "runs killed:                  $runs (kills spread over 0..1 x the floor)"
echo "killed with a move under way: $interrupted (finished by the next command)"
echo "lost or doubled:              $lost_or_doubled"
echo "notes left after the next:    $notes_left"
((lost_or_doubled == 0 && notes_left == 0))
