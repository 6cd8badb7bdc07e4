# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack` (scripts/package.sh) installs the build under /usr
# and wraps it as tindra_<version>_<arch>.deb. Whatever the install rules put
# under the prefix goes in, man pages under share/man included.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tindra)
set(CPACK_PACKAGE_VENDOR Lumetrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "alarm clock in the system tray")
# Lines of the long description stay within 80 columns: package tools show it as written.
set(CPACK_PACKAGE_DESCRIPTION
    "Tindra is a tray alarm clock: one small window sets an alarm at a clock time,
on a date, on weekdays once or every week, or after an interval, each with its
own message and sound. The sound repeats until you stop it, and the tray
counts down to the next alarm. The command tindra-alarms lists and adds
alarms from a terminal or a script.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tindra developers <tindra@lumetrix.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries link come from dpkg-shlibdeps. What they load at run
# time is named here: the GStreamer plugins that decode WAV and MP3 (base, good),
# and Wine's Tahoma, which the glass headings are measured and drawn in (without
# it they are cut short).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-wine, libcap2-bin")
# The wake helper gets its capability when the package is configured (setcap,
# from libcap2-bin): a package's files cannot carry one.
set(TINDRA_WAKE_HELPER "${CPACK_PACKAGING_INSTALL_PREFIX}/${TINDRA_INSTALL_DIR}/tindra-wake")
configure_file(${CMAKE_CURRENT_LIST_DIR}/postinst.in ${CMAKE_BINARY_DIR}/debian/postinst @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Wanted only by some: Windows Media Audio (ugly: the ASF demuxer, libav: its
# decoder, some 27 MB; without them the program says so and rings the default
# sound), Qt's Wayland platform for Wayland sessions without XWayland, and
# XWayland, on which the program's window and notices keep their places and stay
# on top in a Wayland session; and Qt's own texts (dialog buttons, key names) in
# the languages the program speaks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-libav, gstreamer1.0-plugins-ugly, qt6-wayland, xwayland, qt6-translations-l10n")

set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CompressManPages.cmake
    ${CMAKE_CURRENT_LIST_DIR}/StripComments.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DropLdconfigScripts.cmake)

include(CPack)

# The copyright file and the changelog Debian keeps for every package.
set(TINDRA_DEBIAN_DOCS ${PROJECT_SOURCE_DIR}/docs/debian)
file(STRINGS ${TINDRA_DEBIAN_DOCS}/changelog top LIMIT_COUNT 1)
if(NOT top MATCHES "^tindra \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "docs/debian/changelog has no entry for ${PROJECT_VERSION} on top: ${top}")
endif()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${TINDRA_DEBIAN_DOCS}/changelog ${CMAKE_BINARY_DIR}/doc/changelog
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${TINDRA_DEBIAN_DOCS}/changelog
  COMMENT "Compressing the changelog" VERBATIM)
add_custom_target(tindra_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${TINDRA_DEBIAN_DOCS}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION share/doc/tindra)
