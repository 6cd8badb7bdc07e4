# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack` (scripts/package.sh) installs the build under /usr
# and wraps it as tindra_<version>_<arch>.deb. Whatever the install rules put
# under the prefix goes in, man pages under share/man included.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tindra)
set(CPACK_PACKAGE_VENDOR Lumetrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "alarm clock in the system tray")
set(CPACK_PACKAGE_DESCRIPTION
    "Tindra is a tray alarm clock: one small window sets an alarm at a clock time, on a date, \
on weekdays once or every week, or after an interval, each with its own message and sound. \
The sound repeats until you stop it, and the tray counts down to the next alarm. \
The command tindra-alarms lists and adds alarms from a terminal or a script.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tindra developers <tindra@lumetrix.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries link come from dpkg-shlibdeps. What they load at run
# time is named here: the GStreamer plugins that decode WAV, MP3 (good), WMA
# (ugly: the ASF demuxer, libav: its decoder), and Qt's Wayland platform for
# sessions without X.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-ugly, \
gstreamer1.0-libav, qt6-wayland")
# In a Wayland session the program prefers X through XWayland, where its window
# and notices keep their places and stay on top.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xwayland")

set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CompressManPages.cmake)

include(CPack)
