# cmake -DBUILD=DIR -DSTAGE=DIR -P StageInstall.cmake: installs the build tree DIR into the
# empty staging folder STAGE (DESTDIR), as a package build does; with -DREMOVE=ON it only
# removes STAGE again.
file(REMOVE_RECURSE ${STAGE})
if(REMOVE)
  return()
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} into ${STAGE} failed:\n${output}")
endif()
