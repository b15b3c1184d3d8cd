# Installs the manual pages that name VorTool's data folder (VORTOOL_MAN_PAGES, as built),
# each naming the data folder of the prefix it is installed to: `cmake --install --prefix`
# may name another prefix than the one the build was configured with. Run at install time
# (install(CODE)) or as a script, with CMAKE_INSTALL_PREFIX set.
set(configured "${VORTOOL_CONFIGURED_SHARE_DIR}")
set(installed "${CMAKE_INSTALL_PREFIX}/${VORTOOL_SHARE_DATADIR}")
# The pages write a minus sign as roff's \-.
string(REPLACE "-" "\\-" configured_roff "${configured}")
string(REPLACE "-" "\\-" installed_roff "${installed}")
file(MAKE_DIRECTORY "${VORTOOL_MAN_WORK}")
foreach(page IN LISTS VORTOOL_MAN_PAGES)
  file(READ "${page}" text)
  string(REPLACE "${configured_roff}" "${installed_roff}" text "${text}")
  if(NOT configured STREQUAL configured_roff)
    string(REPLACE "${configured}" "${installed}" text "${text}")
  endif()
  get_filename_component(name "${page}" NAME)
  file(WRITE "${VORTOOL_MAN_WORK}/${name}" "${text}")
  execute_process(COMMAND "${VORTOOL_GZIP}" -9nf "${VORTOOL_MAN_WORK}/${name}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${VORTOOL_MAN_WORK}/${name} failed")
  endif()
  file(INSTALL "${VORTOOL_MAN_WORK}/${name}.gz"
       DESTINATION "${CMAKE_INSTALL_PREFIX}/${VORTOOL_MAN_DESTINATION}")
endforeach()
