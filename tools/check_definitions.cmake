# Regenerates the Tabulon program folder into WORK_DIR with MKDEFS and compares every file with
# the one checked in under SOURCE_DIR/tabulon. Run by CTest.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${MKDEFS}" "${SOURCE_DIR}/tabulon/definitions.txt" "${WORK_DIR}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "mkdefs failed")
endif()
file(GLOB made RELATIVE "${WORK_DIR}" "${WORK_DIR}/*")
file(GLOB kept RELATIVE "${SOURCE_DIR}/tabulon" "${SOURCE_DIR}/tabulon/*.QXa" "${SOURCE_DIR}/tabulon/*.QXF")
list(SORT made)
list(SORT kept)
if(NOT made STREQUAL kept)
  message(FATAL_ERROR "made ${made}, checked in ${kept}")
endif()
foreach(name ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/${name}"
                          "${SOURCE_DIR}/tabulon/${name}" RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "tabulon/${name} differs from what mkdefs makes of definitions.txt")
  endif()
endforeach()
