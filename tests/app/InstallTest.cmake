# Installs the build into a staging folder and checks that the program lands as
# a desktop program: itself and its assets in one folder, a command on the
# PATH, a menu entry with its icon, and an entry that starts it with the session.
#   cmake -DBUILD=... -DPREFIX=... -DINSTALL_DIR=... -DAUTOSTART=... -DSTAGE=... -P InstallTest.cmake
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()

set(root "${STAGE}${PREFIX}")
set(dir "${root}/${INSTALL_DIR}")
foreach(f tindra DefaultAlarm.wav TindraHelp.html tindra.png)
  if(NOT EXISTS "${dir}/${f}")
    message(FATAL_ERROR "missing beside the program: ${f}")
  endif()
endforeach()

file(READ_SYMLINK "${root}/bin/tindra" link)
if(NOT link STREQUAL "../${INSTALL_DIR}/tindra")
  message(FATAL_ERROR "bin/tindra points at '${link}'")
endif()

if(NOT EXISTS "${root}/share/icons/hicolor/256x256/apps/tindra.png")
  message(FATAL_ERROR "no icon for the menu entry")
endif()
foreach(entry "${root}/share/applications/tindra.desktop" "${STAGE}${AUTOSTART}/tindra.desktop")
  if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "missing ${entry}")
  endif()
  file(STRINGS "${entry}" exec REGEX "^Exec=")
  if(NOT exec STREQUAL "Exec=${PREFIX}/${INSTALL_DIR}/tindra")
    message(FATAL_ERROR "${entry}: ${exec}")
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
