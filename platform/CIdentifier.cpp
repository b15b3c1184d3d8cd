#include "platform/CIdentifier.h"

namespace {

bool IsIdentifierByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::string CIdentifierPart(std::string_view name) {
    std::string part(name);
    for (char& c : part)
        if (!IsIdentifierByte(c))
            c = '_';
    return part;
}

std::string CIdentifier(std::string_view name) {
    std::string identifier = CIdentifierPart(name);
    if (identifier.empty() || (identifier.front() >= '0' && identifier.front() <= '9'))
        identifier.insert(identifier.begin(), '_');
    return identifier;
}
