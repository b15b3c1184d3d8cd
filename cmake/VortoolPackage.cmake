# The Debian packages of an installation: "vortool" (the programs, libvx_voice.so.1 and
# their data, documents and desktop files) and "libvx-voice-dev" (vx_voice's header, link
# name and pkg-config file). `cmake --build BUILD --target package` writes them into BUILD;
# scripts/make-deb builds them from a tree configured for /usr.
set(VORTOOL_PACKAGE_MAINTAINER "VorTool maintainers <maintainers@vortool.org>"
    CACHE STRING "The Maintainer field of the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortool)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL vortool dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VORTOOL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The runtime libraries are found by dpkg-shlibdeps from what the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_PACKAGE_SOURCE vortool)
set(CPACK_DEBIAN_VORTOOL_PACKAGE_NAME vortool)
# Not libraries, so not found by dpkg-shlibdeps: Qt's own Chinese texts and a font with
# Chinese characters, for the Chinese user interface.
set(CPACK_DEBIAN_VORTOOL_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk")
# The first line is the summary; an empty line divides paragraphs.
set(CPACK_COMPONENT_VORTOOL_DESCRIPTION
    "engineering toolbox for IP phones on the RI3508 chip
VorTool updates, configures, debugs and tests IP phones and gateways built on
the RI3508 VoIP chip (family ZI350V), over TCP/IP or an RS232 port: program
flash pages, program images, ring tones, digit maps and settings; SDRAM load
and save; settings and phone book editing; phone discovery; live debug output;
a UDP audio test with the phone's voice codecs; file converters for the
firmware build, flash image assembly and the web page generator.

The package holds the windowed VorTool, vortool-cli (the same commands from a
shell), buildimg (flash images of a firmware build tree), vx_check (8051
linker listing filter), phonesim (a simulated phone for test benches) and the
voice codec library libvx_voice.")
# libvx_voice.so.1 is a public library: its shlibs entry for packages that link it, and
# the loader's cache refreshed by a trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_VORTOOL_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/dist/debian/triggers)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libvx-voice-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "vortool (= ${PROJECT_VERSION}), libgsm1-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "voice codecs of the ZI350V phones - development files
vx_voice codes G.711, G.721, GSM 6.10, G.729 Annex A/B, G.723.1 and iLBC one
frame at a time, as the phones on the RI3508 chip use them. This package holds
its header, link name and pkg-config file.")

if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "The packages of this tree install into ${CMAKE_INSTALL_PREFIX}; "
                 "scripts/make-deb builds them for /usr")
endif()
include(CPack)
