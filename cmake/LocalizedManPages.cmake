# SPDX-License-Identifier: GPL-3.0-or-later
# Writes PAGE.1 for one language: the English page with its NAME line in that
# language, so that apropos and whatis speak it.
#   cmake -DPAGE=... -DSOURCE=... -DLANG=... -DNAMES=... -DOUTPUT=... -P LocalizedManPages.cmake
file(READ "${SOURCE}" page)
file(STRINGS "${NAMES}" lines ENCODING UTF-8 REGEX "^${PAGE} ${LANG} ")
if(NOT lines)
  message(FATAL_ERROR "${NAMES} has no ${LANG} NAME line for ${PAGE}")
endif()
string(REGEX REPLACE "^${PAGE} ${LANG} " "" text "${lines}")
string(REGEX REPLACE "\\.SH NAME\n[^\n]*\n" ".SH NAME\n${PAGE} \\\\- ${text}\n" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
