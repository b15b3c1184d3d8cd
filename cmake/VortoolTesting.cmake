# vortool_add_test(NAME SOURCES file... [LIBS target...] [PROPERTIES name value...])
# One GoogleTest executable; its cases are registered with ctest one by one, each with the
# given test properties.
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(vortool_add_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VORTOOL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VORTOOL_BINARY_DIR="${PROJECT_BINARY_DIR}"
    VORTOOL_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/../shared/testdata")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "VORTOOL_BINARY_DIR=${PROJECT_BINARY_DIR}" ${T_PROPERTIES})
endfunction()
