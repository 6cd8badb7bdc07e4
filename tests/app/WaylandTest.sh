#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in a Wayland session (weston, headless), with or without XWayland:
# it starts with its icon in the session's tray, an interval alarm added by
# tindra-alarms rings (window shown, sound playing), and Exit in the tray menu
# ends it.
#   WaylandTest.sh xwayland|native PROGRAM TINDRA_ALARMS SOURCE_DIR WORK_DIR
set -euo pipefail
mode=$1 program=$2 alarms=$3 source=$4 work=$5
rm -rf "$work" && mkdir -p "$work"
fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.log; do echo "--- $f" >&2; tail -n 30 "$f" >&2; done
  exit 1
}
python=/usr/bin/python3
host="$source/tests/app/StatusNotifierHost.py"

source "$source/scripts/services.sh"
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  stop_weston
}
trap cleanup EXIT
if [[ $mode == xwayland ]]; then start_weston --xwayland; else start_weston; fi

# The session's own bus, with the tray a Wayland desktop offers on it.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do [[ -s "$work/bus" ]] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
$python "$host" serve "$work/items" >"$work/host.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true && break
  sleep 0.1
done

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
# Not a first run: no tips, the window stays hidden until the alarm rings.
mkdir -p "$HOME/Documents/lumetrix/Tindra"
: >"$HOME/Documents/lumetrix/Tindra/Alarms.alm"
unset QT_QPA_PLATFORM
"$program" >"$work/tindra.log" 2>&1 &
pid=$!
pids+=($pid)
for _ in $(seq 1 150); do [[ -s "$work/items" ]] && break; sleep 0.1; done
[[ -s "$work/items" ]] || fail "no tray icon reached the session's tray"
item=$(head -n1 "$work/items")

# XWayland when the session has it, Wayland itself otherwise.
plugins=$(grep -o 'platforms/lib[a-z-]*\.so' "/proc/$pid/maps" | sort -u)
case $mode in
  xwayland) grep -q libqxcb <<<"$plugins" || fail "not on XWayland: $plugins" ;;
  native) grep -q libqwayland <<<"$plugins" || fail "not on Wayland: $plugins" ;;
esac

"$alarms" add --interval 0:0:3 --message "Tea is ready" --sound "$(dirname "$program")/DefaultAlarm.wav" ||
  fail "tindra-alarms add"

# Rings: the window is shown (weston lists its surface) and a sound stream plays.
shown=0 playing=0
for _ in $(seq 1 200); do
  # XWayland's windows are X windows, whose titles X tells; weston's scene graph
  # names Wayland's own.
  if [[ $mode == xwayland ]]; then
    xdotool search --onlyvisible --pid "$pid" --name '^Alarm - Tea is ready$' >/dev/null 2>&1 && shown=1
  else
    weston-debug scene-graph 2>/dev/null | grep -q "top-level window 'Alarm - Tea is ready'" && shown=1
  fi
  pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$pid\"" && playing=1
  ((shown && playing)) && break
  sleep 0.1
done
weston-debug scene-graph >"$work/scene.log" 2>&1 || true
((shown)) || fail "the window did not show"
((playing)) || fail "no sound stream from the program"

# The panel's tooltip: the program's name as its title, the text beneath; the
# picture at the sizes panels draw.
ringing_tooltip() {
  $python "$host" props "$item" | $python -c '
import json, sys
p = json.load(sys.stdin)
sys.exit(not (p["Title"] == "Tindra" and p["ToolTip"]["title"] == "Tindra"
              and p["ToolTip"]["description"].startswith("Create An Alarm\nRinging: ")
              and p["ToolTip"]["description"].endswith(" - Tea is ready")
              and {16, 22, 24, 32, 48} <= set(p["IconPixmap"])))'
}
for _ in $(seq 1 100); do ringing_tooltip && break; sleep 0.1; done
ringing_tooltip || fail "the tooltip while ringing: $($python "$host" props "$item")"
echo "the item while ringing: $($python "$host" props "$item")"

# Stop from the panel's menu ends the ring, as in the tray's own menu.
$python "$host" click "$item" Stop || fail "could not click Stop"
for _ in $(seq 1 100); do
  pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$pid\"" || break
  sleep 0.1
done
pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$pid\"" &&
  fail "Stop in the panel's menu did not stop the sound"

$python "$host" click "$item" Exit || fail "could not click Exit"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Exit did not end the program"
wait "$pid" || fail "the program ended with $?"
echo "$mode: started on $plugins, rang, stopped and ended from the panel's menu"
