# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the whole-program benchmarks: a desktop to run on and a home of
# the program's own.
#   bench_desktop NAME   sets $home (with Documents/lumetrix/Tindra, tmp and
#                        .config) and arranges for it, and for any test
#                        services started here, to go at exit.
# Uses the X display in DISPLAY (it needs a tray host there), or starts the
# test services when there is none.

bench_desktop() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  if [[ -z "${DISPLAY:-}" ]]; then
    # shellcheck source=../../scripts/services.sh
    source "$here/../../scripts/services.sh"
    start_services
    sleep 1
  fi
  home=$(mktemp -d "/tmp/tindra-$1.XXXXXX")
  trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$home"; declare -F stop_services >/dev/null && stop_services || true' EXIT
  mkdir -p "$home/Documents/lumetrix/Tindra" "$home/tmp" "$home/.config"
}

# The program, its companion and the stream watch of the build in BUILD_DIR.
#   build_programs BUILD_DIR   sets $prog, $tool and $watch
build_programs() {
  local build
  build=$(realpath "$1")
  prog=$build/app/tindra
  tool=$build/tools/tindra-alarms
  watch=$build/bench/app/bench_stream_watch
}

# Starts WATCH (bench_stream_watch) writing the streams the audio server tells
# of into FILE, and returns once it tells of every new one.
#   watch_streams WATCH FILE
watch_streams() {
  "$1" >"$2" &
  for _ in $(seq 100); do
    grep -q '^ready' "$2" && return 0
    sleep 0.05
  done
  echo "no audio server to watch" >&2
  exit 1
}

# The programs are the watch's children, not ours: wait until one has ended
# (a zombie nobody reaps yet counts as ended).
stop() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 500); do
    [[ -e /proc/$1 && $(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) != Z ]] || return 0
    sleep 0.01
  done
}
