# One static library per folder; sources are picked up by glob so that adding a
# file to a layer needs no edit here.
function(dravolin_library name dir)
  cmake_parse_arguments(ARG "" "" "LINKS;PCH" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc")
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
endfunction()

# One GoogleTest executable per library, registered with CTest.
function(dravolin_test name dir)
  cmake_parse_arguments(ARG "WIDGETS" "" "LINKS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
  # A library without tests yet gets no executable (an empty one would pass
  # while checking nothing); its first test file brings it in.
  if(NOT _src)
    return()
  endif()
  if(ARG_WIDGETS)
    set(_main "${CMAKE_CURRENT_SOURCE_DIR}/support/main_widgets.cpp")
  else()
    set(_main "${CMAKE_CURRENT_SOURCE_DIR}/support/main_gui.cpp")
  endif()
  add_executable(${name} ${_src} ${_main})
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}" "${DRAVOLIN_ESSAI_INCLUDE}")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
  # The libraries whose program-wide state the test fixture saves
  # (tests/support/etatprogramme.h): those the executable links.
  if(ARG_LINKS MATCHES "dravolin_(model|schematic|editor|dialogs|shell)")
    target_compile_definitions(${name} PRIVATE DRAVOLIN_TEST_MODELE)
  endif()
  if(ARG_LINKS MATCHES "dravolin_(schematic|editor|dialogs|shell)")
    target_compile_definitions(${name} PRIVATE DRAVOLIN_TEST_SCHEMA)
  endif()
  if(ARG_LINKS MATCHES "dravolin_(foundation_ui|editor|dialogs|shell)")
    target_compile_definitions(${name} PRIVATE DRAVOLIN_TEST_UI)
  endif()
  if(ARG_LINKS MATCHES "dravolin_(editor|dialogs|shell)")
    target_compile_definitions(${name} PRIVATE DRAVOLIN_TEST_EDITEUR)
  endif()
  if(ARG_LINKS MATCHES "dravolin_(dialogs|shell)")
    target_compile_definitions(${name} PRIVATE DRAVOLIN_TEST_DIALOGUES)
  endif()
  if(ARG_LINKS MATCHES "dravolin_shell")
    target_compile_definitions(${name} PRIVATE DRAVOLIN_TEST_SHELL)
  endif()
  # Every test source gets the readable printers of texts and coordinates.
  # Named as an include, not by its path: the precompiled header then reads
  # the same in any clone of the checkout.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QtCore/QString> [["support/affichagetypes.h"]])
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
