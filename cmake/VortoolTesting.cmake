# vortool_add_test(NAME SOURCES file... [LIBS target...] [PROPERTIES name value...])
# One GoogleTest executable; its cases are registered with ctest one by one, each with the
# given test properties. The label "threads" (PROPERTIES LABELS threads) marks the tests of
# threads, sockets, serial ports and codecs that CI runs again under ThreadSanitizer
# (ctest -L threads); the target threaded_tests builds just them and the programs they start.
#
# Built for Windows (cmake/toolchains/mingw-w64.cmake with BUILD_TESTING), the table tests of
# buildimg and vx_check are Windows programs that ctest runs under Wine, in the prefix
# WINEPREFIX names; GoogleTest is built from Debian's sources, and vortool_testsupport is
# only its scratch folders.
if(BUILD_TESTING AND WIN32)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
  find_program(VORTOOL_WINE wine REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all ${VORTOOL_WINE})
  add_library(vortool_testsupport STATIC ${PROJECT_SOURCE_DIR}/testsupport/ScratchDir.cpp)
  include(GoogleTest)
  # The test sources that build and run on Windows; vortool_add_test leaves out the others.
  set(VORTOOL_WINDOWS_TEST_SOURCES convert/tests/HexFileTest.cpp
      tools/buildimg/tests/BuildImgTest.cpp tools/vx_check/tests/CheckListingTest.cpp)
elseif(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_custom_target(threaded_tests)
endif()

function(vortool_add_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  if(WIN32)
    set(kept)
    foreach(source ${T_SOURCES})
      file(RELATIVE_PATH source_path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
      if(source_path IN_LIST VORTOOL_WINDOWS_TEST_SOURCES)
        list(APPEND kept ${source})
      endif()
    endforeach()
    if(NOT kept)
      return()
    endif()
    set(T_SOURCES ${kept})
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  cmake_parse_arguments(P "" "" "LABELS" ${T_PROPERTIES})
  if("threads" IN_LIST P_LABELS)
    add_dependencies(threaded_tests ${name})
  endif()
  target_compile_definitions(${name} PRIVATE
    VORTOOL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VORTOOL_BINARY_DIR="${PROJECT_BINARY_DIR}"
    VORTOOL_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/../shared/testdata")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "VORTOOL_BINARY_DIR=${PROJECT_BINARY_DIR}" ${T_PROPERTIES})
endfunction()
