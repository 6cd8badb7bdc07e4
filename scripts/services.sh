#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the desktop the end-to-end and sound tests need, sealed from the
# caller's own: a virtual X server, a tray host, a D-Bus session bus with the
# accessibility bus on it, and an audio server with only a null sink, each of
# its own, in a home and runtime folder of its own. What a desktop session
# leaks into the environment (its bus, its Wayland display, Qt's and the
# desktop's settings) is cleared first, so that the tests see the same desktop
# on a bare machine as on a full one. Meant to be sourced; stop_services (also
# run by the trap the caller sets) ends exactly what it started.

TINDRA_SERVICE_PIDS=()
TINDRA_DESKTOP_DIR=""

# Names of the environment a session sets that would reach the tests.
_tindra_leaked_variables() {
  local name
  for name in $(compgen -e); do
    case "$name" in
      DBUS_* | AT_SPI_* | WAYLAND_* | DISPLAY | XAUTHORITY | XDG_* | QT_* | QML_* | GTK_* | GDK_* | \
        GNOME_* | KDE_* | PLASMA_* | SESSION_MANAGER | DESKTOP_SESSION | DESKTOP_STARTUP_ID | \
        XMODIFIERS | GIO_* | NO_AT_BRIDGE | PULSE_* | PIPEWIRE_* | LANGUAGE | LC_*)
        echo "$name"
        ;;
    esac
  done
}

# Waits for a file to hold something, a tenth of a second at a time (deadline in tenths).
_tindra_wait_for_file() {
  local file=$1 tenths=$2 i
  for ((i = 0; i < tenths; ++i)); do
    [[ -s "$file" ]] && return 0
    sleep 0.1
  done
  [[ -s "$file" ]]
}

# Clears what a session leaks in and speaks plain English (C.UTF-8), so that a
# test sees the same environment whoever runs it: a German desktop's LANGUAGE
# would otherwise translate the texts the tests read.
seal_environment() {
  local name
  for name in $(_tindra_leaked_variables); do
    unset "$name"
  done
  export LANG=C.UTF-8
}

start_services() {
  seal_environment

  TINDRA_DESKTOP_DIR=$(mktemp -d /tmp/tindra-desktop.XXXXXX)
  TINDRA_CALLER_HOME=${HOME:-}
  export HOME="$TINDRA_DESKTOP_DIR/home"
  export XDG_RUNTIME_DIR="$TINDRA_DESKTOP_DIR/run"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
  export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"

  local fdfile="$XDG_RUNTIME_DIR/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >"$XDG_RUNTIME_DIR/xvfb.log" 2>&1 &
  TINDRA_SERVICE_PIDS+=($!)
  _tindra_wait_for_file "$fdfile" 300
  export DISPLAY=":$(head -n1 "$fdfile")"
  local i
  for i in $(seq 1 300); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  if ! xdpyinfo >/dev/null 2>&1; then
    echo "The virtual X server did not start" >&2
    cat "$XDG_RUNTIME_DIR/xvfb.log" >&2
    return 1
  fi

  # The session bus: only what the tests start is on it, nothing is started on
  # demand from the machine's installed services (a notification daemon, a
  # portal), and the accessibility bus is announced on it.
  local bus="$TINDRA_DESKTOP_DIR/bus"
  mkdir -p "$bus/services"
  cat >"$bus/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$XDG_RUNTIME_DIR/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$bus/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --config-file="$bus/session.conf" --nofork --nopidfile --print-address=3 \
    3>"$bus/address" >"$bus/dbus.log" 2>&1 &
  TINDRA_SERVICE_PIDS+=($!)
  if ! _tindra_wait_for_file "$bus/address" 300; then
    echo "The session bus did not start" >&2
    cat "$bus/dbus.log" >&2
    return 1
  fi
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$bus/address")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$bus/at-spi.log" 2>&1 &
  TINDRA_SERVICE_PIDS+=($!)
  # The desktop's keychain (Secret Service), where the calendar servers'
  # passwords go: on this bus alone, its keyring in the throwaway home, unlocked
  # with a throwaway password.
  printf 'tindra-tests' | gnome-keyring-daemon --foreground --unlock --components=secrets \
    >"$bus/keyring.log" 2>&1 &
  TINDRA_SERVICE_PIDS+=($!)
  for i in $(seq 1 300); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null |
      grep -q true && break
    sleep 0.1
  done

  trayer --edge top --align right --widthtype request --height 32 >"$XDG_RUNTIME_DIR/trayer.log" 2>&1 &
  TINDRA_SERVICE_PIDS+=($!)

  # Pulseaudio refuses to run as root unless told it is a system-wide install;
  # a per-session daemon in our own runtime folder is what we want either way.
  export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
  mkdir -p "$PULSE_RUNTIME_PATH"
  # Without real-time scheduling: on a loaded machine the kernel ends a
  # real-time thread that overruns its time limit, which took the server away
  # in the middle of a run; the null sink needs no such priority.
  pulseaudio -n --daemonize=yes --exit-idle-time=-1 --system=false \
    --realtime=no --high-priority=no --disallow-exit \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=null" >"$XDG_RUNTIME_DIR/pulse.log" 2>&1 || true
  for i in $(seq 1 300); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  if ! pactl info >/dev/null 2>&1; then
    echo "The audio server did not start" >&2
    cat "$XDG_RUNTIME_DIR/pulse.log" >&2 || true
    return 1
  fi
  pactl set-default-sink null
  local ppid
  ppid=$(cat "$PULSE_RUNTIME_PATH/pid" 2>/dev/null || true)
  [[ -n "$ppid" ]] && TINDRA_SERVICE_PIDS+=("$ppid")

  # The tests that need these services fail without them from here on, rather
  # than skip (tests/support/TestDesktop.h).
  export TINDRA_TEST_DESKTOP=1
}

stop_services() {
  local pid
  for pid in "${TINDRA_SERVICE_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  TINDRA_SERVICE_PIDS=()
  unset TINDRA_TEST_DESKTOP DBUS_SESSION_BUS_ADDRESS PULSE_RUNTIME_PATH
  [[ -n "${TINDRA_CALLER_HOME:-}" ]] && export HOME="$TINDRA_CALLER_HOME"
  if [[ -n "$TINDRA_DESKTOP_DIR" && "$TINDRA_DESKTOP_DIR" == /tmp/tindra-desktop.* ]]; then
    rm -rf "$TINDRA_DESKTOP_DIR"
  fi
  TINDRA_DESKTOP_DIR=""
}

# A Wayland session without X: weston's headless back-end, with XWayland when
# given --xwayland. Exports WAYLAND_DISPLAY, and DISPLAY as XWayland's (or none).
# Needs start_services' XDG_RUNTIME_DIR; stop_weston ends it (and its XWayland).
TINDRA_WESTON_PID=""
start_weston() {
  local xwayland=()
  [[ "${1:-}" == "--xwayland" ]] && xwayland=(--xwayland)
  # XWayland makes its socket there, as every local X server does.
  mkdir -p -m 1777 /tmp/.X11-unix 2>/dev/null || true
  local socket="tindra-wayland-$$"
  local log="$XDG_RUNTIME_DIR/weston-$$.log"
  # Its own configuration (none) rather than the machine's or the user's.
  weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=1024 \
    --idle-time=0 --no-config --debug "${xwayland[@]}" >"$log" 2>&1 &
  TINDRA_WESTON_PID=$!
  local i
  for i in $(seq 1 300); do
    if [[ -S "$XDG_RUNTIME_DIR/$socket" ]] &&
      { ((${#xwayland[@]} == 0)) || grep -q "xserver listening on display" "$log"; }; then
      break
    fi
    sleep 0.1
  done
  if [[ ! -S "$XDG_RUNTIME_DIR/$socket" ]]; then
    echo "weston did not start" >&2
    cat "$log" >&2
    return 1
  fi
  export WAYLAND_DISPLAY="$socket"
  export XDG_SESSION_TYPE=wayland
  if ((${#xwayland[@]})); then
    local display
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n1)
    [[ -n "$display" ]] || { echo "XWayland did not start" >&2; cat "$log" >&2; return 1; }
    export DISPLAY="$display"
  else
    unset DISPLAY
  fi
}

# Ends a compositor this file started, by its id.
_tindra_end_compositor() {
  [[ -n "$1" ]] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

stop_weston() {
  _tindra_end_compositor "$TINDRA_WESTON_PID"
  TINDRA_WESTON_PID=""
}

# sway, headless, with workspaces as people use them and nothing of the
# machine's or the user's configuration: no bar, no XWayland, one output of
# 1280x1024. It exports WAYLAND_DISPLAY and SWAYSOCK (for swaymsg) once its
# configuration has run, which its own exec tells. sway refuses to run as root:
# run by root, it runs as nobody, in a runtime folder of its own.
# TINDRA_SWAY_DEBUG=1 makes its log (sway.log, which a failing test keeps) tell
# what it refused, an activation among them.
TINDRA_SWAY_PID="" TINDRA_SWAY_DIR=""
start_sway() {
  local dir as=()
  # Outside the runtime folder, which is root's alone.
  dir=$(mktemp -d /tmp/tindra-sway.XXXXXX)
  TINDRA_SWAY_DIR=$dir
  if [[ $(id -u) -eq 0 ]]; then
    chown nobody:nogroup "$dir"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all)
  fi
  cat >"$dir/config" <<CONFIG
xwayland disable
output HEADLESS-1 resolution 1280x1024
exec sh -c 'echo "\$WAYLAND_DISPLAY \$SWAYSOCK" >"$dir/ready.tmp" && mv "$dir/ready.tmp" "$dir/ready"'
CONFIG
  XDG_RUNTIME_DIR="$dir" HOME="$dir" WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as[@]}" sway ${TINDRA_SWAY_DEBUG:+-d} -c "$dir/config" >"$dir/sway.log" 2>&1 &
  TINDRA_SWAY_PID=$!
  if ! _tindra_wait_for_file "$dir/ready" 300; then
    echo "sway did not start" >&2
    cat "$dir/sway.log" >&2
    return 1
  fi
  local ready
  read -r -a ready <"$dir/ready"
  export WAYLAND_DISPLAY="$dir/${ready[0]}" SWAYSOCK="${ready[1]}"
  export XDG_SESSION_TYPE=wayland
  unset DISPLAY
}

stop_sway() {
  _tindra_end_compositor "$TINDRA_SWAY_PID"
  TINDRA_SWAY_PID=""
  [[ -n "$TINDRA_SWAY_DIR" ]] && rm -rf "$TINDRA_SWAY_DIR"
  TINDRA_SWAY_DIR=""
}

# The desktop's notifications and a StatusNotifierItem tray, as desktops people
# use have them: dunst as the notification server, xfce4-panel's status tray as
# the host of StatusNotifier items. Each goes on the display and session bus in
# the environment; without a session bus, one of their own is started and
# exported. `dunstctl context` answers dunst's menu of actions with the first
# line that holds the text in "$TINDRA_DUNST_CHOICE" (a file), so a test can
# invoke an action through the server, as the user's choice would.
TINDRA_DESKTOP_PIDS=()
start_desktop_bus() {
  [[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && return 0
  local file="$XDG_RUNTIME_DIR/session-bus-$$"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$file" >/dev/null 2>&1 &
  TINDRA_DESKTOP_PIDS+=($!)
  local i
  for i in $(seq 1 100); do
    [[ -s "$file" ]] && break
    sleep 0.1
  done
  [[ -s "$file" ]] || { echo "the session bus did not start" >&2; return 1; }
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$file")
}

start_notification_server() {
  start_desktop_bus || return 1
  local dir="$XDG_RUNTIME_DIR/dunst-$$"
  mkdir -p "$dir"
  export TINDRA_DUNST_CHOICE="$dir/choice"
  : >"$TINDRA_DUNST_CHOICE"
  cat >"$dir/choose" <<CHOOSE
#!/bin/sh
grep -F -m1 -- "\$(cat '$TINDRA_DUNST_CHOICE')"
CHOOSE
  chmod +x "$dir/choose"
  printf '[global]\n    dmenu = %s\n    show_age_threshold = -1\n' "$dir/choose" >"$dir/dunstrc"
  dunst -config "$dir/dunstrc" >"$dir/dunst.log" 2>&1 &
  TINDRA_DESKTOP_PIDS+=($!)
  local i
  for i in $(seq 1 100); do
    dunstctl is-paused >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the notification server did not start" >&2
  cat "$dir/dunst.log" >&2
  return 1
}

# mako, the notification server of wlroots desktops, on the Wayland display
# and session bus in the environment (a bus of its own when there is none). Its
# bubbles sit in the output's top left corner, TINDRA_MAKO_WIDTH wide and as
# tall as their text, and stay until the user answers them; a left click
# invokes the default action, with an activation token from that click.
TINDRA_MAKO_WIDTH=300
start_wayland_notification_server() {
  start_desktop_bus || return 1
  local dir="$XDG_RUNTIME_DIR/mako-$$"
  mkdir -p "$dir"
  printf 'anchor=top-left\nmargin=0\nwidth=%s\ndefault-timeout=0\non-button-left=invoke-default-action\n' \
    "$TINDRA_MAKO_WIDTH" >"$dir/config"
  mako --config "$dir/config" >"$dir/mako.log" 2>&1 &
  TINDRA_DESKTOP_PIDS+=($!)
  local i
  for i in $(seq 1 100); do
    makoctl list >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the notification server did not start" >&2
  cat "$dir/mako.log" >&2
  return 1
}

# xfce4-panel with its status tray alone, along the top edge. Its settings live
# in a folder of their own, which the settings daemon the bus starts must see too.
start_sni_tray() {
  start_desktop_bus || return 1
  local config="$XDG_RUNTIME_DIR/panel-$$"
  mkdir -p "$config/xfce4/xfconf/xfce-perchannel-xml"
  cat >"$config/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml" <<'PANEL'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
PANEL
  XDG_CONFIG_HOME="$config" dbus-update-activation-environment XDG_CONFIG_HOME DISPLAY
  XDG_CONFIG_HOME="$config" xfce4-panel --disable-wm-check >"$config/panel.log" 2>&1 &
  TINDRA_DESKTOP_PIDS+=($!)
  local i
  for i in $(seq 1 150); do
    gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
      --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
      IsStatusNotifierHostRegistered 2>/dev/null | grep -q true && break
    sleep 0.1
  done
  # The settings daemon the bus started for the panel ends with it.
  local settings
  settings=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.xfce.Xfconf 2>/dev/null |
    sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
  [[ -n "$settings" ]] && TINDRA_DESKTOP_PIDS+=("$settings")
  gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
    IsStatusNotifierHostRegistered 2>/dev/null | grep -q true && return 0
  echo "the status tray did not start" >&2
  cat "$config/panel.log" >&2
  return 1
}

# Ends what the functions above started, the bus last.
stop_desktop() {
  local i pid
  for ((i = ${#TINDRA_DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${TINDRA_DESKTOP_PIDS[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  TINDRA_DESKTOP_PIDS=()
}
