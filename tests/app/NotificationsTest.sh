#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The ring's notification on a real notification server (dunst), with the tray
# a desktop has: XEmbed (trayer, on the test desktop's display) or StatusNotifier
# (xfce4-panel's status tray, on a display of the test's own).
#   - An alarm rings: exactly one notification, with the message, critical,
#     resident, with Stop and Snooze. Snooze chosen on it through the server
#     stops the sound, appends the snooze record and closes it.
#   - The next ring: Stop on it stops the sound, and the alarm after it stays
#     armed and rings; stopped in the window, that one's notification closes.
#   - StatusNotifier only: two quick clicks on the item open the window; ten
#     single clicks leave the item Active and at most one countdown on screen.
#   NotificationsTest.sh xembed|sni PROGRAM TINDRA_ALARMS SOURCE_DIR WORK_DIR ARTEFACTS
set -euo pipefail
mode=$1 program=$2 alarms=$3 source=$4 work=$5 artefacts=$6
rm -rf "$work" && mkdir -p "$work" "$artefacts"
fail() {
  echo "FAIL ($mode): $*" >&2
  for f in "$work"/*.log; do echo "--- $f" >&2; tail -n 40 "$f" >&2; done
  exit 1
}
shot() { import -window root "$artefacts/notifications-$mode-$1.png" 2>/dev/null || true; }
# A click on the window's Cancel button, which hides it.
cancel() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + 66)) $((Y + 181)) click 1
}

[[ -n "${DISPLAY:-}" ]] || { echo "no X display: run through scripts/test.sh" >&2; exit 77; }
command -v dunst >/dev/null && command -v xfce4-panel >/dev/null ||
  { echo "dunst and xfce4-panel are not installed" >&2; exit 77; }

source "$source/scripts/services.sh"
source "$source/tests/app/ShellTestSupport.sh"
# A home of the program's own; the package's icon in its icon theme.
start_in_own_home
mkdir -p "$XDG_DATA_HOME/icons"
cp -r "$(dirname "$program")/icons/hicolor" "$XDG_DATA_HOME/icons/"
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  stop_desktop
}
trap cleanup EXIT

if [[ $mode == sni ]]; then
  start_own_display || fail "no X server of our own"
fi
# A session bus of the test's own, so that no tray or server of another test meets ours.
unset DBUS_SESSION_BUS_ADDRESS
start_notification_server || fail "dunst did not start"
[[ $mode == sni ]] && { start_sni_tray || fail "the status tray did not start"; }

dbus-monitor --session "interface='org.freedesktop.Notifications'" \
  "interface='org.kde.StatusNotifierItem'" >"$work/monitor.log" 2>&1 &
pids+=($!)
until_true 'grep -q NameAcquired "$work/monitor.log"' 100 || fail "dbus-monitor did not start"

QT_QPA_PLATFORM=xcb "$program" >"$work/tindra.log" 2>&1 &
pid=$!
pids+=($pid)

if [[ $mode == sni ]]; then
  item_registered() {
    gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
      --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
      RegisteredStatusNotifierItems 2>/dev/null | grep -q "StatusNotifierItem"
  }
  until_true item_registered 150 || fail "the item did not reach the status tray"
  # "service/path" or a bus name alone, as the watcher lists it.
  item=$(gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
    RegisteredStatusNotifierItems | grep -o "'[^']*'" | head -n1 | tr -d "'")
  owner=${item%%/*} path=/${item#*/}
  [[ $item == */* ]] || path=/StatusNotifierItem
  [[ -n "$owner" ]] || fail "no item of the program on the bus"
  item_property() {
    gdbus call --session --dest "$owner" --object-path "$path" \
      --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"
  }
  [[ $(item_property IconName) == "(<'tindra'>,)" ]] || fail "IconName: $(item_property IconName)"
fi
until_true '[[ -s "$data/Alarms.handled" ]]' 150 || fail "the program did not start"

displayed() { dunstctl count displayed; }
playing() { pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$pid\""; }
records() { echo $(($(stat -c %s "$data/Alarms.alm") / 392)); }
# The notifications the program asked for with this message in their body.
notified() { grep -A5 'member=Notify' "$work/monitor.log" | grep -c "string \"$1\"" || true; }
choose() {
  echo "$1" >"$TINDRA_DUNST_CHOICE"
  dunstctl context
}

# 1. A ring, and Snooze on its notification.
"$alarms" add --interval 0:0:3 --message "Tea is ready" --sound "$sound" >/dev/null || fail "add"
until_true '[[ $(displayed) == 1 ]] && playing' 300 || fail "no notification or no sound for the ring"
shot 1-ring
[[ $(notified "Tea is ready") == 1 ]] || fail "not exactly one notification for the ring"
call=$(grep -A40 'member=Notify' "$work/monitor.log" | sed -n '/string "Tea is ready"/,/int32/p')
grep -q 'string "Stop"' <<<"$call" || fail "no Stop: $call"
grep -q 'string "Snooze"' <<<"$call" || fail "no Snooze: $call"
grep -A1 'string "urgency"' <<<"$call" | grep -q 'byte 2' || fail "not critical: $call"
grep -A1 'string "resident"' <<<"$call" | grep -q 'boolean true' || fail "not resident: $call"
grep -A1 'string "desktop-entry"' <<<"$call" | grep -q 'string "tindra"' || fail "no desktop entry"
before=$(records)
choose Snooze
until_true '[[ $(displayed) == 0 ]]' 100 || fail "Snooze did not close the notification"
until_true '! playing' 100 || fail "Snooze did not stop the sound"
until_true '[[ $(records) == $((before + 1)) ]]' 50 || fail "no snooze record"
"$alarms" list | grep -q "Tea is ready" || fail "the snoozed alarm is not listed"
shot 2-snoozed

# 2. The next ring, and Stop on its notification: the alarm after it stays armed.
"$alarms" add --interval 0:0:3 --message "Second" --sound "$sound" >/dev/null || fail "add"
"$alarms" add --interval 0:0:20 --message "Third" --sound "$sound" >/dev/null || fail "add"
until_true '[[ $(displayed) == 1 ]] && playing && [[ $(notified Second) == 1 ]]' 300 ||
  fail "the second alarm did not ring with its notification"
choose Stop
until_true '[[ $(displayed) == 0 ]]' 100 || fail "Stop did not close the notification"
until_true '! playing' 100 || fail "Stop did not stop the sound"
shot 3-stopped

# 3. The third rings, since Stop left it armed; stopped in the window, its
# notification closes.
until_true '[[ $(displayed) == 1 ]] && playing && [[ $(notified Third) == 1 ]]' 400 ||
  fail "the alarm after the stopped one did not ring"
window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Alarm - Third$' | head -n1)
[[ -n "$window" ]] || fail "the ringing window is not shown"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 114)) $((Y + 180)) click 1 # the play/stop button
until_true '[[ $(displayed) == 0 ]]' 100 || fail "a ring stopped in the window left its notification"
until_true '! playing' 100 || fail "the play/stop button did not stop the sound"
cancel "$window"

if [[ $mode == sni ]]; then
  # 4. The item in the panel: two quick clicks open the window.
  until_true '[[ -z $(xdotool search --all --onlyvisible --pid $pid --name "^Alarm" 2>/dev/null) ]]' 50 ||
    fail "Cancel did not hide the window"
  shot 4-tray
  # The status tray is the panel's only plugin, so the item is its first button.
  panel=$(xdotool search --onlyvisible --class xfce4-panel | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$panel")"
  item_x=$((X + 16)) item_y=$((Y + HEIGHT / 2))
  xdotool mousemove "$item_x" "$item_y" click --repeat 2 --delay 120 1
  until_true '[[ -n $(xdotool search --all --onlyvisible --pid $pid --name "^Alarm$" 2>/dev/null) ]]' 100 ||
    fail "two quick clicks on the item did not open the window"
  shot 5-double-click
  cancel "$(xdotool search --all --onlyvisible --pid "$pid" --name '^Alarm$' | head -n1)"
  until_true '[[ -z $(xdotool search --all --onlyvisible --pid $pid --name "^Alarm$" 2>/dev/null) ]]' 50 ||
    fail "Cancel did not hide the window"

  # 5. Ten single clicks: each is one click only once the double-click time has
  # passed, which is the wait between them; each shows the countdown.
  # No alarm rings meanwhile: every notification asked for is a countdown.
  countdowns() { grep -c 'member=Notify' "$work/monitor.log" || true; }
  for click in $(seq 1 10); do
    before=$(countdowns)
    xdotool mousemove "$item_x" "$item_y" click 1
    clicked=$(date +%s%N)
    until_true '[[ $(countdowns) -gt $before ]]' 100 || fail "click $click showed no countdown"
    [[ $(item_property Status) == "(<'Active'>,)" ]] || fail "click $click: $(item_property Status)"
    ((($(displayed)) <= 1)) || fail "click $click: $(displayed) notifications on screen"
    until_true '(( ($(date +%s%N) - clicked) / 1000000 > 800 ))' 20
  done
  [[ -z $(xdotool search --all --onlyvisible --pid "$pid" --name "^Alarm$" 2>/dev/null) ]] ||
    fail "single clicks opened the window"
  ! grep -A1 'member=NewStatus' "$work/monitor.log" | grep -q NeedsAttention ||
    fail "the item asked for attention"
  shot 6-countdown
fi
# 7. Snooze for five minutes, chosen among the notification's actions.
"$alarms" add --interval 0:0:3 --message "Five more" --sound "$sound" >/dev/null || fail "add"
until_true '[[ $(notified "Five more") == 1 ]] && playing' 300 ||
  fail "no notification or no sound for the ring to snooze for five minutes"
call=$(grep -A60 'member=Notify' "$work/monitor.log" | sed -n '/string "Five more"/,/int32/p')
grep -q 'string "snooze-5"' <<<"$call" || fail "no five minutes among the actions: $call"
before=$(records)
chosen=$(date +%s)
choose "For 5 Minutes"
until_true '! playing' 100 || fail "For 5 Minutes did not stop the sound"
until_true '[[ $(records) == $((before + 1)) ]]' 50 || fail "no snooze record for five minutes"
again=$("$alarms" --json list | python3 -c 'import json, sys; print(json.load(sys.stdin)[-1]["time"])')
later=$(($(date -d "$again" +%s) - chosen))
((later >= 295 && later <= 310)) || fail "snoozed for $later s, not five minutes"
shot 7-snoozed-five

echo "$mode: rang with one notification; Snooze, Stop and the window's stop each closed it"
