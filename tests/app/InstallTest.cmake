# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a staging folder and checks that the program lands as
# a desktop program: itself and its assets in one folder, both commands on the
# PATH, a menu entry with its icons, and an entry that starts it with the
# session: the user's own for a per-user install; beside the program, for each
# user's first start, for a system one (never one for every account).
#   cmake -DBUILD=... -DPREFIX=... -DINSTALL_DIR=... -DAUTOSTART=... -DSOUND_MODULE=... -DSTAGE=...
#         -P InstallTest.cmake
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()

set(root "${STAGE}${PREFIX}")
set(dir "${root}/${INSTALL_DIR}")
foreach(f tindra ${SOUND_MODULE} DefaultAlarm.wav TindraHelp.html tindra.png tindra-autostart.desktop)
  if(NOT EXISTS "${dir}/${f}")
    message(FATAL_ERROR "missing beside the program: ${f}")
  endif()
endforeach()

foreach(command tindra tindra-alarms)
  file(READ_SYMLINK "${root}/bin/${command}" link)
  if(NOT link STREQUAL "../${INSTALL_DIR}/${command}")
    message(FATAL_ERROR "bin/${command} points at '${link}'")
  endif()
endforeach()

foreach(size 16 22 24 32 48 64 128 256)
  if(NOT EXISTS "${root}/share/icons/hicolor/${size}x${size}/apps/tindra.png")
    message(FATAL_ERROR "no ${size}x${size} icon for the menu entry")
  endif()
endforeach()
file(READ "${root}/share/icons/hicolor/scalable/apps/tindra.svg" svg)
if(NOT svg MATCHES "<svg[^>]*viewBox=\"0 0 64 64\"")
  message(FATAL_ERROR "the scalable icon is not the clock's SVG drawing")
endif()
# The licence and the history, where Debian keeps them.
foreach(f copyright changelog.gz)
  if(NOT EXISTS "${root}/share/doc/tindra/${f}")
    message(FATAL_ERROR "no share/doc/tindra/${f}")
  endif()
endforeach()
if(AUTOSTART)
  set(autostart "${STAGE}${AUTOSTART}/tindra.desktop")
else()
  set(autostart "${dir}/tindra-autostart.desktop")
  if(EXISTS "${STAGE}/etc/xdg/autostart")
    message(FATAL_ERROR "a system install starts the program for every account")
  endif()
endif()
foreach(entry "${root}/share/applications/tindra.desktop" "${autostart}")
  if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "missing ${entry}")
  endif()
  file(STRINGS "${entry}" exec REGEX "^Exec=")
  if(NOT exec STREQUAL "Exec=${PREFIX}/${INSTALL_DIR}/tindra")
    message(FATAL_ERROR "${entry}: ${exec}")
  endif()
  # A removed program is passed over, not started at every login.
  file(STRINGS "${entry}" tryexec REGEX "^TryExec=")
  if(NOT tryexec STREQUAL "TryExec=${PREFIX}/${INSTALL_DIR}/tindra")
    message(FATAL_ERROR "${entry}: ${tryexec}")
  endif()
  file(STRINGS "${entry}" icon REGEX "^Icon=")
  if(NOT icon STREQUAL "Icon=tindra")
    message(FATAL_ERROR "${entry}: ${icon}")
  endif()
endforeach()

# The sound is a real, few-seconds-long wave file.
file(READ "${dir}/DefaultAlarm.wav" head LIMIT 44 HEX)
string(SUBSTRING "${head}" 0 8 riff)
string(SUBSTRING "${head}" 16 8 wave)
if(NOT riff STREQUAL "52494646" OR NOT wave STREQUAL "57415645")
  message(FATAL_ERROR "DefaultAlarm.wav is not a wave file")
endif()
file(SIZE "${dir}/DefaultAlarm.wav" size)
if(size LESS 88200)
  message(FATAL_ERROR "DefaultAlarm.wav is only ${size} bytes")
endif()
file(REMOVE_RECURSE "${STAGE}")
