#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, running and testing Tindra need, from Debian's packages.
# Safe to run again: packages already present are skipped quickly.
set -euo pipefail

BUILD_PKGS=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6svg6 qt6-svg-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcli11-dev nlohmann-json3-dev libpulse-dev libical-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-ugly gstreamer1.0-libav
  fonts-dejavu-core fonts-wine tzdata
  qt6-wayland libxcb1-dev
  libcap2-bin
  qt6-tools-dev qt6-l10n-tools
  qtkeychain-qt6-dev
)
# Making and checking the Debian package (scripts/package.sh).
PACKAGE_PKGS=(
  dpkg-dev file desktop-file-utils appstream appstream-util lintian libxml2-utils
)
TEST_PKGS=(
  "${PACKAGE_PKGS[@]}"
  xvfb xauth x11-utils x11-xserver-utils xdotool trayer openbox wmctrl xcompmgr
  weston xwayland dbus
  sway mako-notifier libwayland-dev jq grim
  at-spi2-core python3-pyatspi orca speech-dispatcher espeak-ng
  dunst xfce4-panel libglib2.0-bin
  pulseaudio pulseaudio-utils
  sox libsox-fmt-mp3 imagemagick
  clang-format-14 systemd
  clang-14 libfuzzer-14-dev
  python3-recurring-ical-events
  radicale xandikos apache2-utils curl openssl gnome-keyring
  vdirsyncer khal
)

want=("${BUILD_PKGS[@]}")
case "${1:-}" in
  --test) want+=("${TEST_PKGS[@]}") ;;
  --package) want+=("${PACKAGE_PKGS[@]}") ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
