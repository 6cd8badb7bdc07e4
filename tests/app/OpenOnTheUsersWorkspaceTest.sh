#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Open on the ring's notification brings the ringing window to the user on a
# Wayland compositor with workspaces: under sway, the program on Wayland itself,
# the window rings on workspace 2 while the user is on workspace 1; a click on
# the notification of a real notification server (mako, which hands on an
# activation token for the click) puts the window on workspace 1, focused, the
# user still there, and the ring is heard until Stop in the tray's menu.
# Debian 12's sway refuses mako's token (its bubble never holds the keyboard
# focus), and would only mark the window urgent by default with one: what
# brings the window is that the program shows it anew.
#   OpenOnTheUsersWorkspaceTest.sh PROGRAM TINDRA_ALARMS CLICK SOURCE_DIR WORK_DIR ARTEFACTS
set -euo pipefail
program=$1 alarms=$2 click=$3 source=$4 work=$5 artefacts=$6
rm -rf "$work" && mkdir -p "$work" "$artefacts"
fail() {
  echo "FAIL: $*" >&2
  swaymsg -t get_tree >"$work/tree.log" 2>&1 || true
  cp "$TINDRA_SWAY_DIR/sway.log" "$work/" 2>/dev/null || true
  for f in "$work"/*.log; do echo "--- $f" >&2; tail -n 40 "$f" >&2; done
  exit 1
}
python=/usr/bin/python3
host="$source/tests/app/StatusNotifierHost.py"

command -v sway >/dev/null && command -v mako >/dev/null && command -v jq >/dev/null ||
  { echo "sway, mako and jq are not installed" >&2; exit 77; }

source "$source/scripts/services.sh"
source "$source/tests/app/ShellTestSupport.sh"
start_in_own_home
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  stop_desktop
  stop_sway
}
trap cleanup EXIT

start_sway || fail "sway did not start"
unset DBUS_SESSION_BUS_ADDRESS
start_wayland_notification_server || fail "mako did not start"
$python "$host" serve "$work/items" >"$work/host.log" 2>&1 &
pids+=($!)
until_true '[[ $(dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null) == *true* ]]' 100 ||
  fail "the tray did not start"

# The user's mouse, there before the notification is.
exec 7> >(exec "$click" >"$work/click.log" 2>&1)
pids+=($!)

# The window maps where the user is when it rings: on workspace 2.
swaymsg -q workspace 2
QT_QPA_PLATFORM=wayland "$program" >"$work/tindra.log" 2>&1 &
pid=$!
pids+=($pid)
until_true '[[ -s "$data/Alarms.handled" && -s "$work/items" ]]' 150 || fail "the program did not start"
item=$(head -n1 "$work/items")

title='Alarm - Far away'
playing() { pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$pid\""; }
users_workspace() { swaymsg -t get_workspaces | jq -r '.[] | select(.focused) | .name'; }
# The workspace that holds the window, and whether it has the focus.
window_workspace() {
  swaymsg -t get_tree | jq -r --arg t "$title" --argjson pid "$pid" '
    .. | objects | select(.type? == "workspace") | .name as $ws
    | .. | objects | select(.pid? == $pid and .name? == $t) | $ws' | head -n1
}
window_focused() {
  swaymsg -t get_tree | jq -e --arg t "$title" --argjson pid "$pid" \
    '[.. | objects | select(.pid? == $pid and .name? == $t and .focused == true)] | length == 1' >/dev/null
}
ring_notification() { makoctl list | jq -r '.data[0][] | select(.body.data | contains("Far away")) | .id.data'; }

"$alarms" add --interval 0:0:3 --message "Far away" --sound "$sound" >/dev/null || fail "add"
until_true '[[ -n $(ring_notification) ]] && playing && [[ $(window_workspace) == 2 ]]' 300 ||
  fail "no notification, no sound or no window on workspace 2 for the ring"

# The user goes back to workspace 1; the window stays on 2.
swaymsg -q workspace 1
until_true '[[ $(users_workspace) == 1 && $(window_workspace) == 2 ]]' 100 ||
  fail "the user is not on workspace 1 with the window on 2"
grim "$artefacts/open-workspace-1-elsewhere.png" 2>/dev/null || true

# A left click on the bubble's first line, as a user's. One the server did not
# see (it may not have bound the new pointer yet) leaves the bubble there, and
# the user clicks again.
id=$(ring_notification)
output=$(swaymsg -t get_outputs | jq -r '.[0].rect | "\(.width) \(.height)"')
clicked=0
for _ in $(seq 1 20); do
  echo "$((TINDRA_MAKO_WIDTH / 2)) 10 $output" >&7 || fail "the mouse is gone"
  if until_true "! makoctl list | jq -e '.data[0][] | select(.id.data == $id)' >/dev/null" 20; then
    clicked=1
    break
  fi
done
((clicked)) || fail "the click on the notification did not reach mako"

until_true '[[ $(window_workspace) == 1 ]]' 100 || fail "Open left the window on workspace $(window_workspace)"
until_true window_focused 100 || fail "Open did not focus the window"
[[ $(users_workspace) == 1 ]] || fail "Open took the user to workspace $(users_workspace)"
playing || fail "the ring stopped at Open"
grim "$artefacts/open-workspace-2-brought.png" 2>/dev/null || true

$python "$host" click "$item" Stop || fail "the tray's menu has no Stop while the alarm rings"
until_true '! playing' 100 || fail "Stop did not stop the sound"
echo "Open brought the ringing window onto the user's workspace, focused; the ring went on until Stop"
