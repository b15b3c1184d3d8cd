#include "ProtocolFields.h"

namespace {

using enum ProtocolFieldKind;

constexpr int kPortMax = 65535;

constexpr ProtocolField kFields[] = {
    {1064, "UseService", Check},
    {1173, "RegisterTTL", Number, 0, kPortMax, 60},
    {IDC_SERVICE_TYPE, "ServiceType", Choice},
    {1168, "ServiceDns", Text, 0, 32},
    {1315, "ServiceID", Text, 0, 32},
    {IDC_NAT_TRAVERSAL, "NatTraversal", Choice},
    {1169, "NatAddr", Text, 0, 32},
    {1174, "NatTTL", Number, 0, kPortMax, 240},
    {1068, "PhoneNumber", Text, 0, 16, 0, "100"},
    {1147, "Account", Text, 0, 32},
    {1151, "Pin", Text, 0, 32},
    {1126, "RasPort", Number, 0, kPortMax, 1720},
    {1131, "Q931Port", Number, 0, kPortMax, 1720},
    {1128, "H245Port", Number, 0, kPortMax, 1722},
    {1129, "RtpPort", Number, 0, kPortMax, 1722},
    {1171, "Tos", Number, 0, 254},
    {IDC_LOCAL_TYPE, "LocalAlias", Choice, 0, 0, 1},
    {IDC_DTMF, "DTMFType", Choice},
    {1172, "DtmfPayloadType", Number, 0, 255},
    {1136, "UseFaststart", Check},
    {1066, "SipPrack", Check},
    {1322, "RemoteDialplan", Check},
    {1230, "SuperPassword", Text, 0, 16},
    {IDC_DEBUG, "Output", Choice},
};

} // namespace

std::span<const ProtocolField> ProtocolFields() {
    return kFields;
}

const ProtocolField* FindProtocolField(int id) {
    for (const ProtocolField& field : kFields) {
        if (field.id == id)
            return &field;
    }
    return nullptr;
}
