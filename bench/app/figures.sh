# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the whole-program benchmarks: what a running process costs, read
# from /proc, and how a figure is printed against its floor.

# CPU time of the whole process (threads gone included), in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Times a process's threads went to sleep and were woken again (their voluntary
# context switches), as "tid name count" lines.
wakeups_by_thread() {
  local t
  for t in /proc/"$1"/task/*; do
    printf '%s %s %s\n' "${t##*/}" "$(tr ' ' _ <"$t/comm" 2>/dev/null)" \
      "$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null)"
  done | LC_ALL=C sort
}

# Wake-ups per thread between two of those listings, over SECONDS: a thread
# that ended meanwhile is not counted, one that began is counted from its start.
#   thread_deltas BEFORE AFTER SECONDS   prints "name rate" lines, busiest first
thread_deltas() {
  LC_ALL=C join -a 2 -e 0 -o 2.2,1.3,2.3 <(printf '%s\n' "$1") <(printf '%s\n' "$2") |
    awk -v s="$3" '{ printf "%s %.2f\n", $1, ($3 - $2) / s }' | sort -k2 -rn
}

# Resident memory, and the private part of it that the process wrote itself
# (its heap and stacks; private clean pages are libraries no other process
# happens to map, shared as soon as one does), KiB.
resident_kib() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
private_kib() { awk '/^Private_Dirty/ {print $2}' "/proc/$1/smaps_rollup"; }

# Samples CPU and wake-ups of several processes over the same seconds.
#   sample_costs SECONDS PID...   sets cpu_pct[PID], wakeups_per_s[PID] and
#                                 threads[PID] (the busiest threads' rates)
declare -A cpu_pct wakeups_per_s threads
sample_costs() {
  local s=$1 pid hz
  shift
  hz=$(getconf CLK_TCK)
  declare -A c0 w0
  for pid in "$@"; do
    c0[$pid]=$(cpu_ticks "$pid")
    w0[$pid]=$(wakeups_by_thread "$pid")
  done
  sleep "$s"
  for pid in "$@"; do
    cpu_pct[$pid]=$(awk -v d=$(($(cpu_ticks "$pid") - c0[$pid])) -v s="$s" -v hz="$hz" \
      'BEGIN { printf "%.2f", 100 * d / hz / s }')
    local rates
    rates=$(thread_deltas "${w0[$pid]}" "$(wakeups_by_thread "$pid")" "$s")
    wakeups_per_s[$pid]=$(awk '{ s += $2 } END { printf "%.2f", s }' <<<"$rates")
    threads[$pid]=$(head -5 <<<"$rates" | awk '{ printf "%s%s %s/s", (NR > 1 ? ", " : ""), $1, $2 }')
  done
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "n/a" }'; }
