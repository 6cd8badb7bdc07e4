# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lupdate over the sources into copies of the translation files and fails on
# any message left unfinished (a new or changed text), or kept for a text that is
# gone, naming each.
#   cmake -DLUPDATE=... -DSOURCES=dir;... -DTS_FILES=file.ts;... -DWORK=dir -P CheckTranslations.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failed "")
foreach(ts ${TS_FILES})
  get_filename_component(name ${ts} NAME)
  file(COPY ${ts} DESTINATION ${WORK})
  execute_process(COMMAND ${LUPDATE} -locations none -no-ui-lines ${SOURCES} -ts ${WORK}/${name}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${out}${err}")
  endif()
  file(READ ${WORK}/${name} text)
  # One message per element: context name, source and how its translation stands.
  string(REGEX MATCHALL "<message>[^<]*<source>[^<]*</source>[^<]*<translation[^>]*>" messages "${text}")
  foreach(m ${messages})
    if(m MATCHES "type=\"(unfinished|vanished|obsolete)\"")
      set(kind ${CMAKE_MATCH_1})
      string(REGEX REPLACE ".*<source>([^<]*)</source>.*" "\\1" source "${m}")
      string(APPEND failed "${name}: ${kind}: ${source}\n")
    endif()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "Texts without a finished translation (run the tindra_lupdate target, "
                      "translate them in Qt Linguist, commit the .ts files):\n${failed}")
endif()
message(STATUS "every text has its translation in: ${TS_FILES}")
