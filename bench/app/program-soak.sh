#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A soak of RINGS rings of the whole program, one after the other: an alarm
# two seconds ahead set with the companion, its sound stream awaited on the
# audio server, the ring snoozed from the companion and both records (the
# rung one and the snoozed one) removed. Prints the program's resident memory
# and descriptors once the first ring is over (and the start's pooled threads
# have ended) and once the last is, against the goals of 1 MB and none.
#   bench/app/program-soak.sh BUILD_DIR [RINGS]
# Uses the X display in DISPLAY (with a tray host) and the audio server of the
# session, or starts the test services itself when there is no display.
set -euo pipefail
rings=${2:-100}
here=$(dirname "$0")
# shellcheck source=desktop.sh
source "$here/desktop.sh"
build_programs "$1"
# shellcheck source=figures.sh
source "$here/figures.sh"
bench_desktop program-soak
env_run=(env HOME="$home" TMPDIR="$home/tmp" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb)

streams=$home/streams.log
watch_streams "$watch" "$streams"

# The first alarm is in the file before the start (a new file would bring the
# first start's tips), and rings once the sound module is loaded.
"${env_run[@]}" "$tool" add --interval 0:00:06 --message "Soak" >/dev/null
"${env_run[@]}" "$prog" >/dev/null 2>&1 &
pid=$!

# Waits up to 15 s for CONDITION (a command) to hold.
await() {
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
heard() { [[ $(awk -v p="$pid" '$2 == p' "$streams" | wc -l) -ge $1 ]]; }
quiet() { [[ -z $(pactl list short sink-inputs 2>/dev/null) ]]; }
emptied() { [[ $("${env_run[@]}" "$tool" --json list 2>/dev/null) == "[]" ]]; }

ring() {
  [[ $1 -gt 1 ]] && "${env_run[@]}" "$tool" add --interval 0:00:02 --message "Soak" >/dev/null
  await heard "$1" || { echo "ring $1: no sound stream in 15 s" >&2; exit 1; }
  await "${env_run[@]}" "$tool" snooze --minutes 1 >/dev/null 2>&1 ||
    { echo "ring $1: could not be snoozed" >&2; exit 1; }
  await quiet || { echo "ring $1: the sound went on after the snooze" >&2; exit 1; }
  # The rung record, and the snoozed one the snooze added after it.
  "${env_run[@]}" "$tool" remove 0 1 >/dev/null
  await emptied || { echo "ring $1: the snoozed alarm stayed" >&2; "${env_run[@]}" "$tool" list >&2; exit 1; }
}

start=$(date +%s)
ring 1
# The start's own work ran on pooled threads, which end after 30 s without
# any: the rings are held against what stays.
sleep 31
rss_start=$(resident_kib "$pid")
fds_start=$(ls "/proc/$pid/fd" | wc -l)
for ((i = 2; i <= rings; i++)); do
  ring "$i"
done
rss_end=$(resident_kib "$pid")
fds_end=$(ls "/proc/$pid/fd" | wc -l)
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "$rings rings of the program in $(($(date +%s) - start)) s; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  resident $rss_start KiB after the first, $rss_end KiB after the last" \
  "($((rss_end - rss_start)) KiB: $(ratio "$((rss_end - rss_start))" 1024) of the 1 MB allowed);" \
  "descriptors $fds_start and $fds_end ($((fds_end - fds_start)))"
