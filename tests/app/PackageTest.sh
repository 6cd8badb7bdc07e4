#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Wraps the tested build as the Debian package, inspects and validates it (with
# lintian too), installs it, starts /usr/bin/tindra once as an ordinary user on
# the test desktop, removes it again and shows that the user's autostart entry
# no longer starts anything.
#   PackageTest.sh BUILD_DIR WORK_DIR SOUND_MODULE_FILE_NAME
# The machine is left as found: a machine that already has a tindra package, or
# on which this user cannot install packages, gets every check but the install.
set -euo pipefail
build=$(realpath "$1")
work=$2
sound_module=$3
rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- build -------------------------------------------------------------------
(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/cpack/tindra_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one tindra_*.deb, got: ${debs[*]}"
deb=${debs[0]}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[[ $(basename "$deb") == "tindra_${version}_${arch}.deb" ]] || fail "file name $(basename "$deb")"

# --- metadata ----------------------------------------------------------------
info=$(dpkg-deb -I "$deb")
echo "$info"
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == tindra && $(field Version) == "$version" && $(field Architecture) == "$arch" ]] ||
  fail "control fields"
names() { sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$1"; }
depends=$(field Depends)
recommends=$(field Recommends)
# From the binaries (dpkg-shlibdeps), the plugins loaded at run time and the
# font the glass headings are drawn in.
for dep in libqt6widgets6 libqt6multimedia6 libc6 libstdc++6 gstreamer1.0-plugins-base \
  gstreamer1.0-plugins-good fonts-wine libcap2-bin; do
  names "$depends" | grep -qxF "$dep" || fail "Depends lacks $dep: $depends"
done
# Wanted by some only: Windows Media Audio, Wayland without XWayland.
for dep in gstreamer1.0-libav gstreamer1.0-plugins-ugly qt6-wayland xwayland; do
  names "$recommends" | grep -qxF "$dep" || fail "Recommends lacks $dep: $recommends"
  names "$depends" | grep -qxF "$dep" && fail "Depends has $dep, which only some need: $depends"
done
[[ -n $(field Description) && -n $(field Maintainer) ]] || fail "no description or maintainer"

# --- contents: exactly what the build installs, under /usr -------------------
dpkg-deb -c "$deb" >"$work/contents.txt"
cat "$work/contents.txt"
awk '{print $6}' "$work/contents.txt" | sed 's|^\./|/|; s|/$||' | grep -v '^/\?$' | sort >"$work/packaged.txt"
# The package gzips man pages; otherwise it holds what the install holds.
sed -E '\|^/usr/share/man/([^/]+/)?man[1-9]/.|s|\.gz$||' "$work/packaged.txt" >"$work/packaged-plain.txt"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/stage" && find . -mindepth 1 | sed 's|^\.||' | sort) >"$work/installed.txt"
diff -u "$work/installed.txt" "$work/packaged-plain.txt" || fail "the package differs from the install"
grep -v '^/usr' "$work/packaged.txt" && fail "files outside /usr (a system-wide autostart?)"
for f in /usr/bin/tindra /usr/bin/tindra-alarms /usr/lib/tindra/tindra /usr/lib/tindra/tindra-alarms \
  /usr/lib/tindra/tindra-wake /usr/lib/tindra/tindra-caldav "/usr/lib/tindra/$sound_module" \
  /usr/lib/tindra/DefaultAlarm.wav /usr/lib/tindra/TindraHelp.html /usr/lib/tindra/tindra-autostart.desktop \
  /usr/share/applications/tindra.desktop /usr/share/metainfo/com.lumetrix.tindra.metainfo.xml \
  /usr/share/doc/tindra/copyright /usr/share/doc/tindra/changelog.gz \
  /usr/share/icons/hicolor/scalable/apps/tindra.svg; do
  grep -qx "$f" "$work/packaged.txt" || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/tindra.png" "$work/packaged.txt" ||
    fail "no ${size}x${size} icon"
done
grep -q ' ./usr/bin/tindra -> ../lib/tindra/tindra$' "$work/contents.txt" || fail "/usr/bin/tindra link"
grep -q ' ./usr/bin/tindra-alarms -> ../lib/tindra/tindra-alarms$' "$work/contents.txt" ||
  fail "/usr/bin/tindra-alarms link"
# Man pages, where the build installs them, are packaged gzipped as Debian's are.
if grep -qE '^/usr/share/man/([^/]+/)?man[1-9]/.' "$work/installed.txt"; then
  grep -E '^/usr/share/man/([^/]+/)?man[1-9]/.' "$work/packaged.txt" | grep -v '\.gz$' && fail "man pages not gzipped"
fi
# The pages' NAME lines in German and French.
for lang in de fr; do
  for page in tindra tindra-alarms; do
    grep -qx "/usr/share/man/$lang/man1/$page.1.gz" "$work/packaged.txt" || fail "no $lang man page $page"
  done
done

# --- validation --------------------------------------------------------------
dpkg-deb -x "$deb" "$work/root"
for entry in usr/share/applications/tindra.desktop usr/lib/tindra/tindra-autostart.desktop; do
  desktop-file-validate "$work/root/$entry" || fail "desktop-file-validate $entry"
  grep -qx 'Exec=/usr/lib/tindra/tindra' "$work/root/$entry" || fail "$entry: $(grep Exec= "$work/root/$entry")"
  grep -qx 'TryExec=/usr/lib/tindra/tindra' "$work/root/$entry" || fail "$entry has no TryExec"
done
metainfo=$work/root/usr/share/metainfo/com.lumetrix.tindra.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli validate --pedantic"
appstream-util validate --nonet "$metainfo" || fail "appstream-util validate"
# The homepage is the package's too, and each screenshot it names is one the
# build drew of the real window, one per language, each its own picture.
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
[[ -n $homepage && $(field Homepage) == "$homepage" ]] || fail "Homepage \"$(field Homepage)\" and <url> \"$homepage\""
mapfile -t shots < <(sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p' "$metainfo")
[[ ${#shots[@]} -eq 3 ]] || fail "expected three screenshots (en, de, fr), got ${#shots[@]}"
for shot in "${shots[@]}"; do
  [[ $shot == "$homepage"screenshots/* ]] || fail "screenshot $shot is not on the homepage"
  [[ -s $build/app/screenshots/$(basename "$shot") ]] || fail "the build made no $(basename "$shot")"
done
[[ $(md5sum "$build"/app/screenshots/*.png | cut -d' ' -f1 | sort -u | wc -l) -eq 3 ]] ||
  fail "the screenshots are not three different pictures"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$work/root/usr/share/metainfo/com.lumetrix.tindra.metainfo.xml" || fail "metainfo without project_license"
grep -q '^License: GPL-3.0-or-later' "$work/root/usr/share/doc/tindra/copyright" || fail "copyright names no licence"
zcat "$work/root/usr/share/doc/tindra/changelog.gz" | head -n1 | grep -q "^tindra ($version) " ||
  fail "the changelog has no entry for $version"
# The scalable icon is a real SVG drawing, which a renderer makes a picture of.
xmllint --noout "$work/root/usr/share/icons/hicolor/scalable/apps/tindra.svg" || fail "tindra.svg is not XML"
grep -q '<svg' "$work/root/usr/share/icons/hicolor/scalable/apps/tindra.svg" || fail "tindra.svg is no SVG"
# Debian's own checks: no error and no warning. The package built here skips
# Debian's hardening flags (scripts/package.sh passes them), so only infos may
# speak of hardening. --no-tag-display-limit: every finding is listed.
lintian --fail-on error,warning --display-info --no-tag-display-limit "$deb" 2>&1 | tee "$work/lintian.txt" ||
  { cat "$work/lintian.txt"; fail "lintian found errors or warnings"; }
grep -E '^[EW]: ' "$work/lintian.txt" && fail "lintian: errors or warnings"
for size in 16 48 256; do
  file "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/tindra.png" | grep -q "$size x $size" ||
    fail "the ${size}x${size} icon has another size"
done

# --- install, start, remove --------------------------------------------------
if dpkg-query -W -f='${Status}' tindra 2>/dev/null | grep -q "install ok installed"; then
  echo "SKIPPED the install: this machine already has a tindra package"
  exit 77
fi
SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  sudo -n true 2>/dev/null || { echo "SKIPPED the install: no root rights"; exit 77; }
  SUDO="sudo -n"
fi
apt_get() { $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@"; }
installed=0
cleanup() {
  [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null
  if ((installed)); then apt_get purge tindra >/dev/null || true; fi
  if [[ -n "${home:-}" ]]; then rm -rf "$home" "$runtime"; fi
}
trap cleanup EXIT
# Only tindra itself goes on: a machine missing what it depends on is not changed.
others=$(apt-get -s -o Debug::NoLocking=1 install --no-install-recommends "$deb" | sed -n 's/^Inst \([^ ]*\).*/\1/p' | grep -vx tindra || true)
if [[ -n "$others" ]]; then
  echo "SKIPPED the install: it would also install $others"
  exit 77
fi
apt_get install --no-install-recommends "$deb" || fail "apt-get install"
installed=1
dpkg -L tindra | sort >"$work/listed.txt"
# The postinst gave the wake helper its one capability, and nothing else has one.
getcap /usr/lib/tindra/tindra-wake | grep -q 'cap_wake_alarm=ep' ||
  fail "tindra-wake lacks cap_wake_alarm: $(getcap /usr/lib/tindra/tindra-wake)"
while read -r f; do
  [[ -f $f && $f != /usr/lib/tindra/tindra-wake && -n $(getcap "$f") ]] && fail "$f has a capability"
done <"$work/listed.txt"
# The sound module, loaded only when a sound plays, finds every library it needs.
ldd "/usr/lib/tindra/$sound_module" | grep 'not found' && fail "$sound_module lacks libraries"

# An ordinary user: the account running the test, or nobody when that is root,
# with a home and a runtime folder of their own.
home=$(mktemp -d /tmp/tindra-user-home.XXXXXX)
runtime=$(mktemp -d /tmp/tindra-user-run.XXXXXX)
mkdir -p "$home/Documents/lumetrix/Tindra"
: >"$home/Documents/lumetrix/Tindra/Alarms.alm"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
  chown -R nobody: "$home" "$runtime"
  # setpriv changes user in place, so $! below is the program itself (runuser
  # would fork and leave its own pid there).
  as_user=(setpriv --reuid=nobody --regid=nogroup --init-groups --)
fi
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$runtime" \
  tindra >"$work/tindra.log" 2>&1 &
pid=$!
# A first start asks whether to start with the session (after the first-run tips,
# which an alarm file of the user's own leaves out); its Yes, the default, puts the
# autostart entry into this user's folder, and only theirs.
question=""
for _ in $(seq 1 300); do
  question=$(xdotool search --all --pid "$pid" --onlyvisible --name '^Tindra$' 2>/dev/null | head -n 1 || true)
  [[ -n $question ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[[ -n $question ]] || { cat "$work/tindra.log"; fail "the first start asked nothing"; }
[[ -f "$home/.config/autostart/tindra.desktop" ]] && fail "the autostart entry was put before the answer"
xdotool windowfocus --sync "$question" key Return
for _ in $(seq 1 300); do
  [[ -f "$home/.config/autostart/tindra.desktop" && -d "$home/Documents/lumetrix/Tindra" ]] &&
    [[ -n "$(xdotool search --pid "$pid" 2>/dev/null)" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null || { cat "$work/tindra.log"; fail "/usr/bin/tindra did not keep running"; }
[[ -n "$(xdotool search --pid "$pid" 2>/dev/null)" ]] || fail "/usr/bin/tindra showed no window or icon"
[[ $(stat -c %U "$home/Documents/lumetrix/Tindra") == $(stat -c %U "$home") ]] || fail "data folder not the user's"
cmp "$home/.config/autostart/tindra.desktop" /usr/lib/tindra/tindra-autostart.desktop ||
  fail "no per-user autostart entry after the first start"
"${as_user[@]}" env HOME="$home" /usr/bin/tindra-alarms next >/dev/null || fail "tindra-alarms from /usr/bin"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# What the session's autostart makes of the user's entry: systemd's generator
# for XDG autostart entries (what GNOME and KDE Plasma sessions run) reads
# TryExec, Hidden and the GNOME switch as the other sessions do.
session_autostart() {
  rm -rf "$work/units" && mkdir -p "$work/units"
  env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_DIRS=/nonexistent SYSTEMD_LOG_TARGET=console \
    SYSTEMD_LOG_LEVEL=debug /usr/lib/systemd/user-generators/systemd-xdg-autostart-generator \
    "$work/units" "$work/units" "$work/units" 2>&1
}
autostart=/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator
if [[ -x $autostart ]]; then
  session_autostart >"$work/autostart-installed.log"
  grep -q '^ExecStart=.*/usr/lib/tindra/tindra' "$work/units/app-tindra@autostart.service" ||
    { cat "$work/autostart-installed.log"; fail "the session would not start the installed program"; }
fi

apt_get purge tindra >/dev/null || fail "apt-get purge"
installed=0
dpkg-query -W tindra >/dev/null 2>&1 && [[ $(dpkg-query -W -f='${Status}' tindra) != *not-installed* ]] &&
  fail "tindra still registered"
while read -r f; do
  [[ -f $f || -L $f ]] && fail "left behind: $f"
done <"$work/listed.txt"

# The user's entry stays (a package never touches a home), and the session
# passes it over instead of trying to start a program that is gone.
[[ -f "$home/.config/autostart/tindra.desktop" ]] || fail "the user's entry went with the package"
if [[ -x $autostart ]]; then
  session_autostart >"$work/autostart-removed.log"
  [[ -e "$work/units/app-tindra@autostart.service" ]] &&
    fail "the session still starts the removed program: $(cat "$work/units/app-tindra@autostart.service")"
  grep -q 'TryExec' "$work/autostart-removed.log" ||
    { cat "$work/autostart-removed.log"; fail "the entry was passed over for another reason than TryExec"; }
else
  # Without systemd's reader, what it does: TryExec names a program that is gone.
  tryexec=$(sed -n 's/^TryExec=//p' "$home/.config/autostart/tindra.desktop")
  [[ -n $tryexec && ! -e $tryexec ]] || fail "TryExec '$tryexec' still there"
fi
rm -rf "$work" "$home" "$runtime"
home=""
echo "package built, inspected, validated, installed, started as a user, removed, and not started again"
