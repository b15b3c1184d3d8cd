# vortool_add_gui_test(NAME SOURCES file... [LIBS target...]): a GoogleTest executable
# whose cases run with a QApplication on Qt's offscreen platform, so no display is needed.
# The QApplication comes from gui/'s test environment (vortool_gui_test_environment), which
# also turns a dialog's lookup of a control its template lacks into a test failure.
function(vortool_add_gui_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vortool_gui_test_environment ${T_LIBS}
    GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VORTOOL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VORTOOL_BINARY_DIR="${PROJECT_BINARY_DIR}"
    VORTOOL_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/../shared/testdata")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "VORTOOL_BINARY_DIR=${PROJECT_BINARY_DIR}"
               ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
endfunction()
