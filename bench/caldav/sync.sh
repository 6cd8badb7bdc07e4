#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tindra-caldav against Radicale on loopback: a full sync of ITEMS events
# (10^4 by default) into an empty cache, and an incremental sync of one
# changed event, each against curl fetching the same bodies from the same
# server in the same run (one curl for all of them, on one connection): RUNS
# alternating runs of each, the medians and their ratios to curl's, and the
# helper's peak RSS. The incremental sync is also set beside curl asking the
# server the same sync-collection report, the server's own share of it.
#
#   sync.sh TINDRA_CALDAV [RUNS] [ITEMS]
set -euo pipefail
helper=$1
runs=${2:-3}
items=${3:-10000}

dir=$(mktemp -d)
server_pid=""
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
htpasswd -m -b -c "$dir/users" tester secret 2>/dev/null
cat >"$dir/config" <<CONF
[server]
hosts = 127.0.0.1:$port
[auth]
type = htpasswd
htpasswd_filename = $dir/users
htpasswd_encryption = md5
[storage]
filesystem_folder = $dir/storage
[rights]
type = owner_only
[logging]
level = warning
CONF
/usr/bin/python3 -m radicale --config "$dir/config" >"$dir/server.log" 2>&1 &
server_pid=$!
root="http://127.0.0.1:$port"
for _ in $(seq 1 300); do
  curl -s -o /dev/null "$root/" && break
  sleep 0.1
done
cal="$root/tester/bench/"
curl -s -o /dev/null -u tester:secret -X MKCALENDAR "$cal"

# The events straight into the collection's folder, as the server keeps them:
# uploading 10^4 of them one by one would time the server's writes.
folder="$dir/storage/collection-root/tester/bench"
event() { # uid hour summary
  printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\nUID:%s\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270105T%02d0000\r\nDURATION:PT1H\r\nSUMMARY:%s\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' "$1" "$2" "$3"
}
for ((i = 0; i < items; i++)); do
  event "item-$i" $((i % 24)) "Event number $i" >"$folder/item-$i.ics"
done
# curl's list of the same bodies, one connection for all.
{
  echo 'user = "tester:secret"'
  for ((i = 0; i < items; i++)); do
    echo "url = \"${cal}item-$i.ics\""
    echo 'output = "/dev/null"'
  done
} >"$dir/all.curl"
# The server reads its new items once, before anything is timed.
curl -s -o /dev/null -u tester:secret -X PROPFIND -H 'Depth: 1' "$cal"

stats() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {printf "%d", v[int((NR+1)/2)]}'; }
ms() { printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100)); }
timed() { # prints "µs peak-KiB"
  local t0 t1 kb
  t0=$(date +%s%N)
  kb=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null </dev/null | tail -n1)
  t1=$(date +%s%N)
  echo "$((($t1 - $t0) / 1000)) $kb"
}
sync_helper() { echo secret | "$helper" sync --url "$cal" --user tester --password-stdin --cache "$dir/cache/bench.ics"; }
export -f sync_helper
export helper cal dir

echo "$runs runs each, turn about; $items events; load average $(cut -d' ' -f1-3 /proc/loadavg)"
full=() floor=() inc=() one=() report=()
peak=0
for ((r = 0; r < runs; r++)); do
  rm -rf "$dir/cache"
  read -r t k <<<"$(timed bash -c sync_helper)"
  full+=("$t")
  ((k > peak)) && peak=$k
  read -r t _ <<<"$(timed curl -s -K "$dir/all.curl")"
  floor+=("$t")
done
items_in_cache=$(grep -c '^BEGIN:VEVENT' "$dir/cache/bench.ics")
for ((r = 0; r < runs; r++)); do
  event item-7 $((r % 24)) "Changed $r" | curl -s -o /dev/null -u tester:secret -X PUT \
    --data-binary @- -H 'Content-Type: text/calendar' "${cal}item-7.ics"
  token=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["token"])' \
    "$dir/cache/bench.sync")
  printf '<?xml version="1.0" encoding="utf-8"?><d:sync-collection xmlns:d="DAV:"><d:sync-token>%s</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>' \
    "$token" >"$dir/report.xml"
  read -r t _ <<<"$(timed curl -s -o /dev/null -u tester:secret -X REPORT -H 'Depth: 0' \
    -H 'Content-Type: application/xml' --data-binary @"$dir/report.xml" "$cal")"
  report+=("$t")
  read -r t _ <<<"$(timed bash -c sync_helper)"
  inc+=("$t")
  read -r t _ <<<"$(timed curl -s -o /dev/null -u tester:secret "${cal}item-7.ics")"
  one+=("$t")
done
grep -q "Changed $((runs - 1))" "$dir/cache/bench.ics" || {
  echo "the incremental sync missed the change" >&2
  exit 1
}
f=$(stats "${full[@]}") c=$(stats "${floor[@]}") i=$(stats "${inc[@]}") o=$(stats "${one[@]}")
p=$(stats "${report[@]}")
echo "full sync of $items_in_cache events: $(ms "$f") ms, curl fetching the same bodies $(ms "$c") ms," \
  "ratio $(awk -v a="$f" -v b="$c" 'BEGIN {printf "%.2f", a / b}'); helper's peak RSS $peak KiB"
echo "incremental sync of one change: $(ms "$i") ms, curl fetching that body $(ms "$o") ms," \
  "ratio $(awk -v a="$i" -v b="$o" 'BEGIN {printf "%.2f", a / b}');" \
  "curl asking the server the same sync-collection $(ms "$p") ms," \
  "ratio $(awk -v a="$i" -v b="$p" 'BEGIN {printf "%.2f", a / b}')"
