# Where VorTool's files go when installed, and where the build tree keeps the same files so
# that programs run from the build tree find them too. Included before any target exists.
include(GNUInstallDirs)

# The data files every program ships with, installed in share/vortool/.
set(VORTOOL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vortool)
set(VORTOOL_INSTALL_FULL_SHARE_DIR ${CMAKE_INSTALL_FULL_DATADIR}/vortool)
set(VORTOOL_BUILD_SHARE_DIR ${PROJECT_BINARY_DIR}/share/vortool)
# Programs find them from their own folder, whatever the prefix at install time.
file(RELATIVE_PATH VORTOOL_SHARE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/vortool)

# The modules a program opens itself (lib/vortool/), found from the program's folder too.
set(VORTOOL_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/vortool)
set(VORTOOL_BUILD_MODULE_DIR ${PROJECT_BINARY_DIR}/lib/vortool)
file(RELATIVE_PATH VORTOOL_MODULE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/vortool)

# Installed programs find libvx_voice from their own folder, unless it goes where the
# system's loader looks anyway (a Debian package has no run path).
set(system_libdirs ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES})
if(NOT CMAKE_INSTALL_FULL_LIBDIR IN_LIST system_libdirs)
  file(RELATIVE_PATH libdir_from_bindir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set(CMAKE_INSTALL_RPATH "$ORIGIN/${libdir_from_bindir}")
endif()

# Everything belongs to the package of the programs unless a rule names the development
# package ("dev": vx_voice's header, link name and pkg-config file).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME vortool)
