/*
 * Holds the entries of the protocol dialogs' drop-down lists and says which control of which
 * dialog gets which list. Plain string arrays are wrapped in ChoiceList objects, which pair the
 * English entries with Chinese ones or with nothing, and the DialogList tables tie those to
 * control numbers. The functions at the end hand out these tables, which CProtocolSettingsDlg uses
 * to fill its combo boxes. The profile stores the selected index and not the text, so the order of
 * the entries is part of the stored format: append new ones, don't reorder.
 */
#include "settings/protocols/ProtocolChoiceLists.h"

#include "res/ProtocolDlgResource.h"

namespace {

using namespace protocol_ids;

// The DTMF lists differ by protocol although they share the key "DTMFType": index 2 is "q931
// keypad" here but "sip info" in the SIP list.
constexpr const char* kDtmfH323[] = {"inband audio", "h245 string", "q931 keypad"};
constexpr const char* kDtmfSip[] = {"inband audio", "rfc2833", "sip info"};
constexpr const char* kDtmfMgcp[] = {"inband audio", "rfc2833"};
constexpr const char* kDtmfNet2Phone[] = {"inband audio", "button", "encrpted button"};
// Shared by the IAX2, WP and EPN dialogs.
constexpr const char* kDtmfOther[] = {"inband audio", "outband signal"};

// "common" and neutral names for the interoperability variants of service providers; the
// SIP and MGCP lists are the first 20 and 8 of these.
constexpr const char* kServiceTypes[] = {
    "common",      "provider 1",  "provider 2",  "provider 3",  "provider 4",  "provider 5",
    "provider 6",  "provider 7",  "provider 8",  "provider 9",  "provider 10", "provider 11",
    "provider 12", "provider 13", "provider 14", "provider 15", "provider 16", "provider 17",
    "provider 18", "provider 19", "provider 20", "provider 21",
};
// A span over the 22 names lets the shorter lists be cut from the front with first(), so an index
// means the same provider in each of them.
constexpr std::span<const char* const> kServiceTypeNames(kServiceTypes);

// Each array with a Zh twin must match it in length and order, since the index stored under one
// language is shown under the other.
constexpr const char* kNatH323[] = {"disable",       "enable",        "nat service 1",
                                    "nat service 2", "nat service 3", "nat service 4"};
constexpr const char* kNatH323Zh[] = {"不使用",        "使用",          "nat service 1",
                                      "nat service 2", "nat service 3", "nat service 4"};
// Stored under the same key as the H.323 list, yet index 2 is "stun" here and "nat service 1"
// there.
constexpr const char* kNatSip[] = {"disable", "enable", "stun"};
constexpr const char* kNatSipZh[] = {"不使用", "使用", "stun"};
constexpr const char* kNatMgcp[] = {"disable", "enable"};
constexpr const char* kNatMgcpZh[] = {"不使用", "使用"};

// The field table gives "LocalAlias" the default 1, so a missing key selects "account" here and
// "provider auth" in the MGCP list.
constexpr const char* kLocalH323[] = {"phonenumber", "account",     "auto",
                                      "md5 account", "cat account", "sha1"};
constexpr const char* kLocalH323Zh[] = {"电话号码", "帐号", "auto", "md5 帐号", "cat 帐号", "sha1"};
constexpr const char* kLocalMgcp[] = {"normal", "provider auth"};
constexpr const char* kLocalMgcpZh[] = {"普通", "provider auth"};

// The one two-language list that all seven dialogs use.
constexpr const char* kDebug[] = {"disable", "output", "output all", "remote debug", "no check"};
constexpr const char* kDebugZh[] = {"不输出", "输出信息", "输出所有数据", "远程调试",
                                    "不检查程序型号"};

// These are named objects because DialogList keeps only a reference to its ChoiceList; a temporary
// in the tables below would be gone by the time a dialog reads it. An empty second member means
// the English entries serve both languages.
const ChoiceList kDtmfH323List{kDtmfH323, {}};
const ChoiceList kDtmfSipList{kDtmfSip, {}};
const ChoiceList kDtmfMgcpList{kDtmfMgcp, {}};
const ChoiceList kDtmfNet2PhoneList{kDtmfNet2Phone, {}};
const ChoiceList kDtmfOtherList{kDtmfOther, {}};
// first(n) needs n to be no larger than the array, so shortening kServiceTypes means lowering this
// 22 as well.
const ChoiceList kServiceTypeH323List{kServiceTypeNames.first(22), {}};
const ChoiceList kServiceTypeSipList{kServiceTypeNames.first(20), {}};
const ChoiceList kServiceTypeMgcpList{kServiceTypeNames.first(8), {}};
const ChoiceList kNatH323List{kNatH323, kNatH323Zh};
const ChoiceList kNatSipList{kNatSip, kNatSipZh};
const ChoiceList kNatMgcpList{kNatMgcp, kNatMgcpZh};
const ChoiceList kLocalH323List{kLocalH323, kLocalH323Zh};
const ChoiceList kLocalMgcpList{kLocalMgcp, kLocalMgcpZh};
const ChoiceList kDebugList{kDebug, kDebugZh};

// One table per dialog. A control that is listed here but absent from the dialog is skipped when
// the lists are filled.
const DialogList kH323[] = {{IDC_DTMF, kDtmfH323List},
                            {IDC_SERVICE_TYPE, kServiceTypeH323List},
                            {IDC_NAT_TRAVERSAL, kNatH323List},
                            {IDC_LOCAL_TYPE, kLocalH323List},
                            {IDC_DEBUG, kDebugList}};
// Without an IDC_LOCAL_TYPE row, unlike H.323 and MGCP.
const DialogList kSip[] = {{IDC_DTMF, kDtmfSipList},
                           {IDC_SERVICE_TYPE, kServiceTypeSipList},
                           {IDC_NAT_TRAVERSAL, kNatSipList},
                           {IDC_DEBUG, kDebugList}};
const DialogList kMgcp[] = {{IDC_DTMF, kDtmfMgcpList},
                            {IDC_SERVICE_TYPE, kServiceTypeMgcpList},
                            {IDC_NAT_TRAVERSAL, kNatMgcpList},
                            {IDC_LOCAL_TYPE, kLocalMgcpList},
                            {IDC_DEBUG, kDebugList}};
const DialogList kIax2[] = {{IDC_DTMF, kDtmfOtherList}, {IDC_DEBUG, kDebugList}};
const DialogList kNet2Phone[] = {{IDC_DTMF, kDtmfNet2PhoneList}, {IDC_DEBUG, kDebugList}};
const DialogList kWp[] = {{IDC_DTMF, kDtmfOtherList}, {IDC_DEBUG, kDebugList}};
const DialogList kEpn[] = {{IDC_DTMF, kDtmfOtherList}, {IDC_DEBUG, kDebugList}};

} // namespace

// The spans returned here and below view static arrays, so a dialog may keep them for its whole
// life.
std::span<const DialogList> H323Lists() {
    return kH323;
}
std::span<const DialogList> SipLists() {
    return kSip;
}
std::span<const DialogList> MgcpLists() {
    return kMgcp;
}
std::span<const DialogList> Iax2Lists() {
    return kIax2;
}
std::span<const DialogList> Net2PhoneLists() {
    return kNet2Phone;
}
std::span<const DialogList> WpLists() {
    return kWp;
}
std::span<const DialogList> EpnLists() {
    return kEpn;
}
