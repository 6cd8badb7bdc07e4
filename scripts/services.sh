#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the desktop the end-to-end and sound tests need: a virtual X server, a
# tray host and an audio server with only a null sink. Meant to be sourced;
# stop_services (also run by the trap the caller sets) ends exactly what it started.

TINDRA_SERVICE_PIDS=()

start_services() {
  export XDG_RUNTIME_DIR
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/tindra-xdg.XXXXXX)
  chmod 700 "$XDG_RUNTIME_DIR"

  local fdfile="$XDG_RUNTIME_DIR/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >"$XDG_RUNTIME_DIR/xvfb.log" 2>&1 &
  TINDRA_SERVICE_PIDS+=($!)
  local i
  for i in $(seq 1 100); do
    [[ -s "$fdfile" ]] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$fdfile")"
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  if ! xdpyinfo >/dev/null 2>&1; then
    echo "The virtual X server did not start" >&2
    cat "$XDG_RUNTIME_DIR/xvfb.log" >&2
    return 1
  fi

  trayer --edge top --align right --widthtype request --height 32 >"$XDG_RUNTIME_DIR/trayer.log" 2>&1 &
  TINDRA_SERVICE_PIDS+=($!)

  # Pulseaudio refuses to run as root unless told it is a system-wide install;
  # a per-session daemon in our own runtime folder is what we want either way.
  export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
  mkdir -p "$PULSE_RUNTIME_PATH"
  pulseaudio -n --daemonize=yes --exit-idle-time=-1 --system=false \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=null" >"$XDG_RUNTIME_DIR/pulse.log" 2>&1 || true
  for i in $(seq 1 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  if pactl info >/dev/null 2>&1; then
    pactl set-default-sink null || true
    local ppid
    ppid=$(cat "$PULSE_RUNTIME_PATH/pid" 2>/dev/null || true)
    [[ -n "$ppid" ]] && TINDRA_SERVICE_PIDS+=("$ppid")
  else
    echo "Warning: the audio server did not start; sound tests will be skipped" >&2
    cat "$XDG_RUNTIME_DIR/pulse.log" >&2 || true
  fi
}

stop_services() {
  local pid
  for pid in "${TINDRA_SERVICE_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  TINDRA_SERVICE_PIDS=()
  [[ -n "${XDG_RUNTIME_DIR:-}" && "$XDG_RUNTIME_DIR" == /tmp/tindra-xdg.* ]] && rm -rf "$XDG_RUNTIME_DIR"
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
  weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=1024 \
    --idle-time=0 --debug "${xwayland[@]}" >"$log" 2>&1 &
  TINDRA_WESTON_PID=$!
  local i
  for i in $(seq 1 100); do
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

stop_weston() {
  if [[ -n "$TINDRA_WESTON_PID" ]]; then
    kill "$TINDRA_WESTON_PID" 2>/dev/null || true
    wait "$TINDRA_WESTON_PID" 2>/dev/null || true
  fi
  TINDRA_WESTON_PID=""
}
