#include "settings/AreaByteNames.h"

#include "settings/PhoneBook.h"
#include "settings/SettingsRecord.h"

#include <string_view>

namespace {

// A field's name: its profile key, the MAC bytes as one, the two bytes without a key by
// what they hold.
std::string_view FieldName(const RecordField& field) {
    if (field.kind == FieldKind::MacByte)
        return "Mac";
    if (field.kind == FieldKind::Protocol)
        return "Protocol";
    if (field.profileKey.empty())
        return "DeviceAttr";
    return field.profileKey;
}

} // namespace

std::string AreaByteName(std::size_t offset) {
    if (offset >= kCarriedBytesOffset)
        return "the carried bytes after the phone book";
    if (offset >= kPhoneBookOffset) {
        const std::size_t slot = (offset - kPhoneBookOffset) / kPhoneBookSlotSize;
        return "phone book entry " + std::to_string(slot / 2 + 1) +
               (slot % 2 ? ", name" : ", number");
    }
    std::string name;
    for (const RecordField& field : RecordFields()) {
        if (offset < field.offset || offset >= field.offset + field.size)
            continue;
        const std::string_view fieldName = FieldName(field);
        if (name.empty())
            name = fieldName;
        else if (name != fieldName) // the flags that share one byte
            name += "/" + std::string(fieldName);
    }
    return name.empty() ? "a kept byte of the record" : name;
}
