/*
 * Describes the settings of the protocol dialogs as one constant table, tying each control to its
 * profile key, kind and defaults. Callers either walk all rows or look one up by control id. Both
 * ways hand out views into the same static table, so they stay valid for the whole run and must
 * not be freed.
 */
#include "settings/protocols/ProtocolFields.h"

namespace {

using enum SettingFieldKind;
constexpr SettingFieldDefault kShipped = SettingFieldDefault::Shipped;
using namespace protocol_ids;

// Largest 16-bit value; it also bounds the two TTL fields.
constexpr int kPortMax = 65535;

// Values after the kind are positional: PhoneNumber must spell out 0, 16, 0 to reach its text
// "100".
constexpr SettingField kFields[] = {
    {IDC_USE_SERVICE, "UseService", Check},
    {IDC_REGISTER_TTL, "RegisterTTL", Number, 0, kPortMax, 60},
    {IDC_SERVICE_TYPE, "ServiceType", Choice},
    {IDC_SERVICE_DNS, "ServiceDns", Text, 0, 32, 0, "", kShipped},
    {IDC_SERVICE_ID, "ServiceID", Text, 0, 32, 0, "", kShipped},
    {IDC_NAT_TRAVERSAL, "NatTraversal", Choice},
    {IDC_NAT_ADDR, "NatAddr", Text, 0, 32, 0, "", kShipped},
    {IDC_NAT_TTL, "NatTTL", Number, 0, kPortMax, 240},
    {IDC_PHONE_NUMBER, "PhoneNumber", Text, 0, 16, 0, "100", kShipped},
    {IDC_ACCOUNT, "Account", Text, 0, 32, 0, "", kShipped},
    {IDC_PIN, "Pin", Text, 0, 32, 0, "", kShipped},
    {IDC_RAS_PORT, "RasPort", Number, 0, kPortMax, 1720},
    {IDC_Q931_PORT, "Q931Port", Number, 0, kPortMax, 1720},
    {IDC_H245_PORT, "H245Port", Number, 0, kPortMax, 1722},
    {IDC_RTP_PORT, "RtpPort", Number, 0, kPortMax, 1722},
    {IDC_TOS, "Tos", Number, 0, 254},
    {IDC_LOCAL_TYPE, "LocalAlias", Choice, 0, 0, 1},
    {IDC_DTMF, "DTMFType", Choice},
    {IDC_DTMF_PAYLOAD, "DtmfPayloadType", Number, 0, 255},
    {IDC_USE_FASTSTART, "UseFaststart", Check},
    {IDC_SIP_PRACK, "SipPrack", Check},
    {IDC_REMOTE_DIALPLAN, "RemoteDialplan", Check},
    {IDC_SUPER_PASSWORD, "SuperPassword", Text, 0, 16, 0, "", kShipped},
    {IDC_DEBUG, "Output", Choice},
};

} // namespace

std::span<const SettingField> ProtocolFields() {
    return kFields;
}

// Returns the first row with this id, or nullptr when none has it, so callers must check.
const SettingField* FindProtocolField(int id) {
    for (const SettingField& field : kFields) {
        if (field.id == id)
            return &field;
    }
    return nullptr;
}
