// Names in generated C headers come from file and section names, which may hold spaces,
// dashes, dots or non-ASCII letters. They are mended conservatively: a name that is already
// an identifier stays exactly as it is.
#pragma once

#include <string>
#include <string_view>

// name with each byte outside [A-Za-z0-9_] replaced by '_': for names that follow a
// prefix, as in DATA_NAME_SIZE.
std::string CIdentifierPart(std::string_view name);
// The same for names that begin an identifier, as in NAME_CODE_SIZE: a leading digit gets a
// '_' before it.
std::string CIdentifier(std::string_view name);
