# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests written in shell; each has "$work" and the
# array "pids" of what it started, which its cleanup ends.

# Waits for a condition (a shell command) to hold, up to a generous deadline in
# tenths of a second.
until_true() {
  local tenths=${2:-300} i
  for ((i = 0; i < tenths; i++)); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

# An X server of the test's own, exported as DISPLAY once it answers.
start_own_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  until_true '[[ -s "$work/display" ]]' 100 || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
  until_true 'xdpyinfo >/dev/null 2>&1' 100
}

# A home of the program's own, and not its first run (no tips): exports HOME and
# the XDG folders in it; sets data (the program's folder there) and sound (the
# default sound beside "$program").
start_in_own_home() {
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  data="$HOME/Documents/lumetrix/Tindra"
  mkdir -p "$data" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  : >"$data/Alarms.alm"
  sound="$(dirname "$program")/DefaultAlarm.wav"
}
