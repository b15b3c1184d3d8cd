# cmake -DOUTPUT=FILE -P RunToFile.cmake PROGRAM [ARGS...]: PROGRAM's standard output into
# FILE, which is replaced only when PROGRAM succeeds (the build's generated documents).
set(command)
foreach(i RANGE 4 ${CMAKE_ARGC})
  if(i LESS CMAKE_ARGC)
    list(APPEND command "${CMAKE_ARGV${i}}")
  endif()
endforeach()
execute_process(COMMAND ${command} OUTPUT_FILE ${OUTPUT}.part RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "${command}: ${status}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
