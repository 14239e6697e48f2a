# The program's own fonts, "Arial ferolane" and "Arial ferolane indice", made
# from Liberation Sans by scripts/faire-polices.py and compiled into the
# foundation library as the resource ":/polices" (loaded at start-up by
# ChargerPolicesProgramme). They are made again only when the script or a
# source font changes.

set(DRAVOLIN_LIBERATION_DIR "/usr/share/fonts/truetype/liberation2"
    CACHE PATH "Folder of LiberationSans-*.ttf (Debian package fonts-liberation2)")

# fontTools comes with Debian's interpreter (python3-fonttools); another
# python3 first on the PATH (a version manager's) may lack it.
find_program(DRAVOLIN_PYTHON_POLICES NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT DRAVOLIN_PYTHON_POLICES)
  find_program(DRAVOLIN_PYTHON_POLICES NAMES python3 REQUIRED)
endif()
execute_process(COMMAND "${DRAVOLIN_PYTHON_POLICES}" -c "import fontTools" RESULT_VARIABLE _fonttools
                OUTPUT_QUIET ERROR_QUIET)
if(NOT _fonttools EQUAL 0)
  message(FATAL_ERROR "${DRAVOLIN_PYTHON_POLICES} cannot import fontTools: install python3-fonttools "
                      "(scripts/install-deps.sh)")
endif()

set(_polices_styles Regular Bold Italic BoldItalic)
set(_polices_sources)
foreach(_style IN LISTS _polices_styles)
  set(_f "${DRAVOLIN_LIBERATION_DIR}/LiberationSans-${_style}.ttf")
  if(NOT EXISTS "${_f}")
    message(FATAL_ERROR "${_f} is missing: install fonts-liberation2 (scripts/install-deps.sh) or set "
                        "DRAVOLIN_LIBERATION_DIR")
  endif()
  list(APPEND _polices_sources "${_f}")
endforeach()

# Cached so that the tests find the files made.
set(DRAVOLIN_POLICES_DIR "${PROJECT_BINARY_DIR}/polices" CACHE INTERNAL "")
set(_polices_ttf)
foreach(_famille ArialFerolane ArialFerolaneIndice)
  foreach(_style IN LISTS _polices_styles)
    list(APPEND _polices_ttf "${DRAVOLIN_POLICES_DIR}/${_famille}-${_style}.ttf")
  endforeach()
endforeach()

add_custom_command(
  OUTPUT ${_polices_ttf}
  COMMAND "${DRAVOLIN_PYTHON_POLICES}" "${PROJECT_SOURCE_DIR}/scripts/faire-polices.py" "${DRAVOLIN_LIBERATION_DIR}"
          "${DRAVOLIN_POLICES_DIR}"
  DEPENDS "${PROJECT_SOURCE_DIR}/scripts/faire-polices.py" ${_polices_sources}
  COMMENT "Making the fonts Arial ferolane from Liberation Sans"
  VERBATIM)

# The licence goes beside the fonts, in the build folder and in the resource.
configure_file("${PROJECT_SOURCE_DIR}/resources/polices/OFL.txt" "${DRAVOLIN_POLICES_DIR}/OFL.txt" COPYONLY)

set(_qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/polices\">\n")
foreach(_f IN LISTS _polices_ttf)
  get_filename_component(_nom "${_f}" NAME)
  string(APPEND _qrc "    <file>${_nom}</file>\n")
endforeach()
string(APPEND _qrc "    <file>OFL.txt</file>\n</qresource>\n</RCC>\n")
# Written only when it changes, so that a new configure compiles nothing again.
file(CONFIGURE OUTPUT "${DRAVOLIN_POLICES_DIR}/polices.qrc" CONTENT "${_qrc}")

# Fonts save about half their size compressed, below rcc's default threshold
# (70 %): without a lower one they would go in whole, twice the code to
# compile.
if(QT_FEATURE_zstd)
  set(_polices_compression --compress-algo zstd --compress 19 --threshold 10)
else()
  set(_polices_compression --compress-algo zlib --compress 9 --threshold 10)
endif()
qt6_add_resources(_polices_cpp "${DRAVOLIN_POLICES_DIR}/polices.qrc" OPTIONS ${_polices_compression})
set_source_files_properties(${_polices_cpp} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
target_sources(dravolin_foundation PRIVATE ${_polices_cpp})
