# vortool_add_catalogue(TARGET NAME SOURCES...): the Simplified Chinese catalogue
# res/NAME_zh_CN.ts of a window or dialog library, compiled into TARGET's resources under
# /i18n, with the texts of SOURCES (the library's files and the dialog templates it shows).
# Windows whose texts go through a small Tr(text) helper of the file (the class's own context)
# are read as tr() calls, so that refreshing keeps their entries.
# After changing a text, refresh the catalogues with
# `cmake --build BUILD --target update_translations` and translate the new entries.
function(vortool_add_catalogue target name)
  find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
  qt_add_translations(${target}
    TS_FILES ${PROJECT_SOURCE_DIR}/res/${name}_zh_CN.ts
    RESOURCE_PREFIX /i18n
    SOURCES ${ARGN}
    LUPDATE_OPTIONS -locations none -no-obsolete -tr-function-alias tr+=Tr)
endfunction()
