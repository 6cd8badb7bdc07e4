# SPDX-License-Identifier: GPL-3.0-or-later
# The engine's and the companion's texts: their .ts files become a C++ table
# linked into the engine (engine/Language.h), so that the engine, tindra-alarms
# and tindra-wake speak the user's language without Qt at run time.

set(TINDRA_ENGINE_TS "")
foreach(lang ${TINDRA_LANGUAGES})
  list(APPEND TINDRA_ENGINE_TS ${CMAKE_CURRENT_LIST_DIR}/tindra-alarms_${lang}.ts)
endforeach()
# Where the marked texts are, and how lupdate recognises our markers.
set(TINDRA_ENGINE_TEXT_SOURCES ${PROJECT_SOURCE_DIR}/engine ${PROJECT_SOURCE_DIR}/tools
    ${PROJECT_SOURCE_DIR}/caldav)
set(TINDRA_ENGINE_LUPDATE_ALIAS
  "QT_TRANSLATE_NOOP+=TINDRA_TRANSLATE,QT_TRANSLATE_NOOP+=TINDRA_TEXT")

# Runs at build time only; nothing the program or the companion links.
function(tindra_build_tool name)
  add_executable(${name} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Core)
  # A tool of the build: without the sanitizers and fuzzer flags a checked build
  # gives every target, so that it runs as a plain program while building.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF COMPILE_OPTIONS "" LINK_OPTIONS "")
  tindra_defaults(${name})
endfunction()

# A table the engine links, made by a tool of the build.
function(tindra_engine_table name cpp)
  add_library(${name} STATIC ${cpp})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/engine)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
  tindra_defaults(${name})
  target_link_libraries(engine PRIVATE ${name})
endfunction()

tindra_build_tool(MakeEngineCatalog)

set(engine_catalog_cpp ${CMAKE_CURRENT_BINARY_DIR}/EngineCatalog.cpp)
add_custom_command(OUTPUT ${engine_catalog_cpp}
  COMMAND MakeEngineCatalog --output ${engine_catalog_cpp} ${TINDRA_ENGINE_TS}
  DEPENDS MakeEngineCatalog ${TINDRA_ENGINE_TS}
  COMMENT "Compiling the engine's translations"
  VERBATIM)
tindra_engine_table(engine_catalog ${engine_catalog_cpp})

# The wake helper, the one file with a capability, carries only its own texts:
# its table's objects come first on its link line, so that the whole one is
# never taken from its archive.
set(wake_catalog_cpp ${CMAKE_CURRENT_BINARY_DIR}/WakeCatalog.cpp)
add_custom_command(OUTPUT ${wake_catalog_cpp}
  COMMAND MakeEngineCatalog --contexts tindra-wake,Wake --output ${wake_catalog_cpp} ${TINDRA_ENGINE_TS}
  DEPENDS MakeEngineCatalog ${TINDRA_ENGINE_TS}
  COMMENT "Compiling the wake helper's translations"
  VERBATIM)
add_library(wake_catalog OBJECT ${wake_catalog_cpp})
target_include_directories(wake_catalog PRIVATE ${PROJECT_SOURCE_DIR}/engine)
set_target_properties(wake_catalog PROPERTIES AUTOMOC OFF)
tindra_defaults(wake_catalog)
target_link_libraries(tindra-wake PRIVATE wake_catalog)

# Fails when a marked text has no finished translation, or a translation lost
# a placeholder or a blank at its ends; the .ts files themselves stay untouched.
if(TINDRA_BUILD_TESTS)
  # This folder comes before the tests' own enable_testing() at the top.
  enable_testing()
  find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
  add_test(NAME i18n_complete_engine
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-engine-translations.sh
            $<TARGET_FILE:Qt6::lupdate> $<TARGET_FILE:MakeEngineCatalog> ${TINDRA_ENGINE_LUPDATE_ALIAS}
            ${TINDRA_ENGINE_TS} -- ${TINDRA_ENGINE_TEXT_SOURCES})
endif()

# Which locales write their times on the 12-hour clock, from Qt's locale data,
# for the engine's choice of clock (engine/HourClock.h).
tindra_build_tool(MakeLocaleClocks)
set(locale_clocks_cpp ${CMAKE_CURRENT_BINARY_DIR}/LocaleClocks.cpp)
add_custom_command(OUTPUT ${locale_clocks_cpp}
  COMMAND MakeLocaleClocks ${locale_clocks_cpp}
  DEPENDS MakeLocaleClocks
  COMMENT "Writing the locales' clocks"
  VERBATIM)
tindra_engine_table(locale_clocks ${locale_clocks_cpp})
