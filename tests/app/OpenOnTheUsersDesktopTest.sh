#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Open on the ring's notification brings the ringing window to the user: under
# openbox with two desktops, the window rings on the second while the user is on
# the first; Open chosen through a real notification server (dunst) puts the
# window on the first desktop, active, and the ring is heard until Stop, which
# the tray's menu offers while it rings.
#   OpenOnTheUsersDesktopTest.sh PROGRAM TINDRA_ALARMS SOURCE_DIR WORK_DIR ARTEFACTS
set -euo pipefail
program=$1 alarms=$2 source=$3 work=$4 artefacts=$5
rm -rf "$work" && mkdir -p "$work" "$artefacts"
fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.log; do echo "--- $f" >&2; tail -n 40 "$f" >&2; done
  exit 1
}
shot() { import -window root "$artefacts/open-desktop-$1.png" 2>/dev/null || true; }

command -v dunst >/dev/null && command -v openbox >/dev/null && command -v wmctrl >/dev/null &&
  command -v xfce4-panel >/dev/null ||
  { echo "dunst, openbox, wmctrl and xfce4-panel are not installed" >&2; exit 77; }

source "$source/scripts/services.sh"
source "$source/tests/app/ShellTestSupport.sh"
start_in_own_home
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  stop_desktop
}
trap cleanup EXIT

# A display of the test's own, with a window manager that has desktops.
start_own_display || fail "no X server of our own"
openbox --sm-disable --config-file "$source/tests/app/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
until_true 'wmctrl -m >/dev/null 2>&1' 100 || fail "openbox did not start"
wmctrl -n 2
until_true '[[ $(wmctrl -d | wc -l) == 2 ]]' 100 || fail "openbox did not make two desktops"

unset DBUS_SESSION_BUS_ADDRESS
start_notification_server || fail "dunst did not start"
start_sni_tray || fail "the status tray did not start"

QT_QPA_PLATFORM=xcb "$program" >"$work/tindra.log" 2>&1 &
pid=$!
pids+=($pid)
until_true '[[ -s "$data/Alarms.handled" ]]' 150 || fail "the program did not start"

displayed() { dunstctl count displayed; }
playing() { pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$pid\""; }
current_desktop() { xprop -root _NET_CURRENT_DESKTOP | grep -o '[0-9]*$'; }
desktop_of() { xprop -id "$1" _NET_WM_DESKTOP | grep -o '[0-9]*$'; }
active_window() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*')"; }
choose() {
  echo "$1" >"$TINDRA_DUNST_CHOICE"
  dunstctl context
}

"$alarms" add --interval 0:0:3 --message "Far away" --sound "$sound" >/dev/null || fail "add"
until_true '[[ $(displayed) == 1 ]] && playing' 300 || fail "no notification or no sound for the ring"
window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Alarm - Far away$' | head -n1)
[[ -n "$window" ]] || fail "the ringing window is not shown"

# The window on the second desktop, the user on the first.
wmctrl -i -r "$window" -t 1
wmctrl -s 0
until_true '[[ $(desktop_of "$window") == 1 && $(current_desktop) == 0 ]]' 100 ||
  fail "the window did not go to the second desktop: $(desktop_of "$window"), $(current_desktop)"
shot 1-elsewhere

choose Open
until_true '[[ $(desktop_of "$window") == 0 ]]' 100 ||
  fail "Open left the window on desktop $(desktop_of "$window")"
until_true '[[ $(active_window) == "$window" ]]' 100 || fail "Open did not activate the window"
[[ $(current_desktop) == 0 ]] || fail "Open took the user to desktop $(current_desktop)"
xdotool search --onlyvisible --desktop 0 --pid "$pid" --name '^Alarm - Far away$' >/dev/null ||
  fail "the window is not shown on the user's desktop"
playing || fail "the ring stopped at Open"
shot 2-brought

# Stop, from the notification that stays while the ring goes on.
until_true '[[ $(displayed) == 1 ]]' 50 || fail "the ring's notification went with Open"
playing || fail "the ring stopped before Stop"
choose Stop
until_true '! playing' 100 || fail "Stop did not stop the sound"
echo "Open brought the ringing window onto the user's desktop, active; the ring went on until Stop"
