# Every folder of sources is one library whose files are found by globbing, so that adding a
# file never means editing a shared list.

# xfer_library(NAME DIR [DEPS ...]): a static library of the .cc files directly in DIR.
function(xfer_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cc")
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# xfer_test(NAME DIR [DEPS ...]): one GoogleTest program of the _test.cc files in DIR.
function(xfer_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*_test.cc")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    XFER_SOURCE_DIR="${PROJECT_SOURCE_DIR}" XFER_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "XFER_SETTINGS=${PROJECT_BINARY_DIR}/test-settings.ini")
endfunction()
