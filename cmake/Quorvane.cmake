# Helpers shared by the project's CMakeLists.txt files.
#
# Each subsystem folder under src/ adds its sources to one of two libraries:
#   quorvane_core  -- no widgets (documents, formats, calendar, platform services)
#   quorvane_ui    -- windows, dialogs and controls
# Tests are found by name (tests/<folder>/tst_<name>.cpp), see tests/CMakeLists.txt.

# quorvane_add_test(<name> SOURCES <files...>)
# Builds one Qt Test executable and registers it with CTest under the offscreen
# platform. Tests that picture a window write it into build/screenshots.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots)
function(quorvane_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE quorvane_testsupport)
  target_precompile_headers(${name} REUSE_FROM quorvane_testsupport)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORVANE_SHOT_DIR=${CMAKE_BINARY_DIR}/screenshots;QUORVANE_DATA_DIR=${QUORVANE_BUILD_DATA_DIR};QUORVANE_EXECUTABLE=$<TARGET_FILE:quorvane>"
    TIMEOUT 600)
endfunction()
