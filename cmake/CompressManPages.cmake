# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack before it wraps the staged install: Debian ships man pages gzipped
# (gzip -9n, so the package is the same from one build to the next).
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/*")
list(FILTER pages INCLUDE REGEX "/share/man/([a-z][a-z_A-Z@.]*/)?man[1-9]/[^/]+$")
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$" AND NOT IS_SYMLINK "${page}")
    execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "could not gzip ${page}")
    endif()
  endif()
endforeach()
