# PROJ for the Windows build. Debian has none for Windows: tools/cross-proj
# builds it, and SQLite, from Debian's sources into this build folder, once.
# proj.db and the NTF -> RGF93 grid are Debian's own files, put beside the
# programs and the test suites, where the program looks for them.
set(MAILLOR_PROJ_DIR ${CMAKE_BINARY_DIR}/proj)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/cross-proj ${MAILLOR_PROJ_DIR}
                        ${CMAKE_TOOLCHAIN_FILE}
                RESULT_VARIABLE cross_proj_status)
if(NOT cross_proj_status EQUAL 0)
  message(FATAL_ERROR "PROJ could not be cross-built for Windows (tools/cross-proj)")
endif()
add_library(PROJ::proj STATIC IMPORTED)
set_target_properties(PROJ::proj PROPERTIES
  IMPORTED_LOCATION ${MAILLOR_PROJ_DIR}/lib/libproj.a
  INTERFACE_INCLUDE_DIRECTORIES ${MAILLOR_PROJ_DIR}/include
  INTERFACE_LINK_LIBRARIES "${MAILLOR_PROJ_DIR}/lib/libsqlite3.a;ole32;shell32")

set(MAILLOR_PROJ_DATA /usr/share/proj/proj.db /usr/share/proj/ntf_r93.gsb)
file(COPY ${MAILLOR_PROJ_DATA} DESTINATION ${CMAKE_BINARY_DIR})
file(COPY ${MAILLOR_PROJ_DATA} DESTINATION ${CMAKE_BINARY_DIR}/tests)
