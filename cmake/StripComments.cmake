# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack before it wraps the staged install, after CPack's own strip: the
# compilers' .comment and .note sections go as well, as Debian's dh_strip takes
# them out of its packages.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(f IN LISTS files)
  if(IS_SYMLINK "${f}")
    continue()
  endif()
  file(READ "${f}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${f}"
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "could not strip ${f}")
    endif()
  endif()
endforeach()
