# Turns the [PhoneSettings] Key=Value lines of settings-defaults.ini into the C++ table of
# the builder defaults every program carries (BuiltInDefaults.h), so that a program whose
# data file is missing still builds records with the phone's built-in values.
# cmake -DINPUT=settings-defaults.ini -DOUTPUT=BuiltInDefaults.cpp -P EmbedDefaults.cmake
file(STRINGS "${INPUT}" lines)
set(in_section FALSE)
set(rows "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^[;#]")
    continue()
  endif()
  if(line MATCHES "^\\[")
    if(line STREQUAL "[PhoneSettings]")
      set(in_section TRUE)
    else()
      set(in_section FALSE)
    endif()
    continue()
  endif()
  if(in_section AND line MATCHES "^([^=]+)=(.*)$")
    string(STRIP "${CMAKE_MATCH_1}" key)
    string(STRIP "${CMAKE_MATCH_2}" value)
    foreach(text key value)
      string(REPLACE "\\" "\\\\" ${text} "${${text}}")
      string(REPLACE "\"" "\\\"" ${text} "${${text}}")
    endforeach()
    string(APPEND rows "    {\"${key}\", \"${value}\"},\n")
  endif()
endforeach()
if(rows STREQUAL "")
  message(FATAL_ERROR "${INPUT} holds no [PhoneSettings] values")
endif()
file(WRITE "${OUTPUT}.new"
  "// Made by settings/data/EmbedDefaults.cmake from settings-defaults.ini; do not edit.\n"
  "#include \"settings/BuiltInDefaults.h\"\n\n"
  "namespace {\n\nconstexpr BuiltInDefault kDefaults[] = {\n${rows}};\n\n} // namespace\n\n"
  "std::span<const BuiltInDefault> BuiltInBuilderDefaults() {\n    return kDefaults;\n}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
