# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack after it has wrapped the package. CPack gives every package that
# holds a shared object under /usr/lib a postinst and a postrm that run ldconfig;
# ours is the program's private sound module in /usr/lib/tindra, loaded by its
# path, of which the dynamic linker's cache has nothing to learn (and Debian asks
# for triggers, not ldconfig calls, where it has). Such scripts, and only such
# scripts, are taken out again; a maintainer script with any other step stays.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(dir "${deb}.unpacked")
  file(REMOVE_RECURSE "${dir}")
  execute_process(COMMAND dpkg-deb -R "${deb}" "${dir}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not unpack ${deb}")
  endif()
  set(changed FALSE)
  foreach(script postinst postrm)
    set(path "${dir}/DEBIAN/${script}")
    if(NOT EXISTS "${path}")
      continue()
    endif()
    file(STRINGS "${path}" lines)
    set(only_ldconfig TRUE)
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^(#!.*|[ \t]*|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|[ \t]*ldconfig|fi)$")
        set(only_ldconfig FALSE)
      endif()
    endforeach()
    if(only_ldconfig)
      file(REMOVE "${path}")
      set(changed TRUE)
    endif()
  endforeach()
  if(changed)
    execute_process(COMMAND dpkg-deb --root-owner-group -b "${dir}" "${deb}"
                    RESULT_VARIABLE rc OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "could not wrap ${deb} again")
    endif()
  endif()
  file(REMOVE_RECURSE "${dir}")
endforeach()
