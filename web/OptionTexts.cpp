/*
 * Supplies the texts of a page's option lists for a protocol type and a language. The texts lie in
 * constant arrays, one for each list and language, and kVariants joins them into rows that say
 * which protocol types they serve. OptionTexts takes the first row that fits, lets InLanguage pick
 * the translation and appends the row's untranslated texts. Time zones bypass the table and come
 * from TimeZoneTexts.
 */
#include "web/OptionTexts.h"

#include "web/TimeZoneTexts.h"
#include "web/WebLists.h"

#include <span>

namespace {

using Texts = std::span<const std::string_view>;

// Page bytes: Chinese texts in GB2312, all others in Windows-1250. The Czech localtype list
// has cat before md5.
constexpr std::string_view kRingTypeEnglish[] = {"dtmf", "not disturb", "user define", "advanced"};
// A hex escape takes in every hex digit after it, so a letter a to f that follows one is written
// as an escape too: \x65 stands for the e here, since \xf8e would be read as a single, too large
// value. The n after it is no hex digit and can stand plainly. The same holds for the other
// translated texts.
constexpr std::string_view kRingTypeCzech[] = {"DTMF", "Neru\x9ait", "U\x9eiv. melodie",
                                               "Roz\x9a\xed\xf8\x65n\xe9\t"};
constexpr std::string_view kRingTypePolish[] = {"domy\x9clny (dtmf)", "nie przeszkadzac",
                                                "melodia u\xbfytkownika", "zaawansowany"};
// Every translation of a list has as many texts as its English array. Keep it so when adding one:
// the untranslated texts are appended after the translated ones, and a missing text would move
// them all up by one place.
constexpr std::string_view kIpTypeEnglish[] = {"static", "dhcp", "pppoe", "modem"};
constexpr std::string_view kIpTypeChinese[] = {"\xbe\xb2\xcc\xacip", "dhcp", "pppoe", "modem"};
constexpr std::string_view kIpTypeCzech[] = {"Staticky", "DHCP", "PPPoE", "Modem"};
constexpr std::string_view kIpTypePolish[] = {"statyczne", "dhcp", "pppoe", "modem"};
constexpr std::string_view kLocalTypeH323English[] = {"phonenumber", "account",     "auto",
                                                      "md5 account", "cat account", "sha1"};
constexpr std::string_view kLocalTypeH323Chinese[] = {"\xb5\xe7\xbb\xb0\xba\xc5\xc2\xeb",
                                                      "\xd5\xca\xba\xc5",
                                                      "auto",
                                                      "md5 \xd5\xca\xba\xc5",
                                                      "cat \xd5\xca\xba\xc5",
                                                      "sha1"};
constexpr std::string_view kLocalTypeH323Czech[] = {
    "Tel. \xe8\xedslo", "Jm\xe9no u\x9eiv.", "auto", "cat account", "md5 account", "sha1"};
constexpr std::string_view kLocalTypeH323Polish[] = {
    "numer telefonu", "konto", "automatycznie", "md5", "katalogowe", "sha1"};
// Czech and Polish have no array for this list and show the English one.
constexpr std::string_view kLocalTypeMgcpEnglish[] = {"normal"};
constexpr std::string_view kLocalTypeMgcpChinese[] = {"\xc6\xd5\xcd\xa8"};
// Three rows of kVariants share these arrays, for protocol types 0, 1 and 2. Only the texts
// appended to them differ, so a change here shows in all three.
constexpr std::string_view kNatTraversalEnglish[] = {"disable", "enable"};
constexpr std::string_view kNatTraversalChinese[] = {"\xb2\xbb\xca\xb9\xd3\xc3",
                                                     "\xca\xb9\xd3\xc3"};
constexpr std::string_view kNatTraversalCzech[] = {"vyp", "zap"};
constexpr std::string_view kNatTraversalPolish[] = {"wy\xb3\xb9\x63zona", "w\xb3\xb9\x63zona"};
// The dtmf choices depend on the protocol type, so there are five sets of arrays. None has a
// Chinese version, and Chinese pages show the English texts.
constexpr std::string_view kDtmfH323English[] = {"inband audio", "h245 string", "q931 keypad"};
constexpr std::string_view kDtmfH323Czech[] = {"v hovoru", "h245 string", "q931 keypad"};
constexpr std::string_view kDtmfH323Polish[] = {"d\x9fwi\xeak", "kodowanie h245", "kodowanie q931"};
constexpr std::string_view kDtmfSipEnglish[] = {"inband audio", "rfc2833", "sip info"};
constexpr std::string_view kDtmfSipCzech[] = {"v hovoru", "rfc2833", "sip info"};
constexpr std::string_view kDtmfSipPolish[] = {"d\x9fwi\xeak", "rfc2833", "sip info"};
constexpr std::string_view kDtmfMgcpEnglish[] = {"inband audio", "rfc2833"};
constexpr std::string_view kDtmfMgcpCzech[] = {"v hovoru", "rfc2833"};
constexpr std::string_view kDtmfMgcpPolish[] = {"d\x9fwi\xeak", "rfc2833"};
constexpr std::string_view kDtmfNet2PhoneEnglish[] = {"inband audio", "button", "encrpted button"};
constexpr std::string_view kDtmfNet2PhoneCzech[] = {"v hovoru", "tla\xe8\xedtko",
                                                    "tla\xe8\xedtko \x9aifrov\xe1n\xed\t"};
constexpr std::string_view kDtmfNet2PhonePolish[] = {"d\x9fwi\xeak", "przycisk",
                                                     "kodowany przycisk"};
constexpr std::string_view kDtmfOthersEnglish[] = {"inband audio", "outband signal"};
constexpr std::string_view kDtmfOthersCzech[] = {"v hovoru", "signalizac\xed\t"};
constexpr std::string_view kDtmfOthersPolish[] = {"d\x9fwi\xeak", "sygna\xb3 wyj\x9c\x63iowy"};
constexpr std::string_view kDialPlanEnglish[] = {"disable", "enable", "dialnum", "prefix",
                                                 "hotline"};
// The last three texts are English on purpose of position: InLanguage chooses whole arrays, not
// single texts, so an array has to supply a text for each option, translated or not.
constexpr std::string_view kDialPlanChinese[] = {"\xb2\xbb\xca\xb9\xd3\xc3", "\xca\xb9\xd3\xc3",
                                                 "dialnum", "prefix", "hotline"};
constexpr std::string_view kDialPlanCzech[] = {"vyp", "zap", "volan\xe9 \xe8\xedslo",
                                               "p\xf8\x65\x64volba", "hork\xe1 linka"};
constexpr std::string_view kDialPlanPolish[] = {"wy\xb3\xb9\x63zone", "w\xb3\xb9\x63zone", "numer",
                                                "prefiks", "hotline"};
constexpr std::string_view kInnerLineEnglish[] = {"disable", "enable", "omit prefix"};
constexpr std::string_view kInnerLineChinese[] = {"\xb2\xbb\xca\xb9\xd3\xc3", "\xca\xb9\xd3\xc3",
                                                  "omit prefix"};
constexpr std::string_view kInnerLineCzech[] = {"vyp", "zap", "bez p\xf8\x65\x64volby"};
constexpr std::string_view kInnerLinePolish[] = {"wy\xb3\xb9\x63zona", "w\xb3\xb9\x63zona",
                                                 "prze\xb3\xb9\x63z"};
constexpr std::string_view kDualModeEnglish[] = {"disable", "pstn first", "ip first"};
constexpr std::string_view kDualModeChinese[] = {"\xb2\xbb\xca\xb9\xd3\xc3", "pstn\xd3\xc5\xcf\xc8",
                                                 "ip\xd3\xc5\xcf\xc8"};
constexpr std::string_view kDualModeCzech[] = {"vyp", "nejd\xf8\xedve PSTN", "nejd\xf8\xedve IP"};
constexpr std::string_view kDualModePolish[] = {"wy\xb3\xb9\x63zony", "pstn pierwszy",
                                                "ip pierwszy"};
// Only this first option is translated; the provider names follow it from kServiceProviders.
constexpr std::string_view kServiceTypeEnglish[] = {"common"};
constexpr std::string_view kServiceTypeCzech[] = {"obecn\xe1\t"};
constexpr std::string_view kServiceTypePolish[] = {"domy\x9clna"};
constexpr std::string_view kDebugEnglish[] = {"disable", "output", "output all", "remote debug",
                                              "no check"};
constexpr std::string_view kDebugChinese[] = {
    "\xb2\xbb\xca\xe4\xb3\xf6", "\xca\xe4\xb3\xf6\xd0\xc5\xcf\xa2",
    "\xca\xe4\xb3\xf6\xcb\xf9\xd3\xd0\xca\xfd\xbe\xdd", "\xd4\xb6\xb3\xcc\xb5\xf7\xca\xd4",
    "\xb2\xbb\xbc\xec\xb2\xe9\xb3\xcc\xd0\xf2\xd0\xcd\xba\xc5"};
constexpr std::string_view kDebugCzech[] = {
    "vyp", "v\xfdstupn\xed info", "v\xfdstupn\xed info a data",
    "ukl\xe1\x64\x61t do pam\xecti telefonu", "neprov\xe1\x64\xect kontrolu hw"};
constexpr std::string_view kDebugPolish[] = {"wy\xb3\xb9\x63zona", "wy\x9cwietl",
                                             "wy\x9cwietl wszystko", "zdalna", "serwisowa"};
constexpr std::string_view kUpgradeTypeEnglish[] = {"disable", "all",     "mac",
                                                    "ppp id",  "account", "phonenumber"};
constexpr std::string_view kUpgradeTypeChinese[] = {
    "\xb2\xbb\xca\xb9\xd3\xc3",        "all", "mac", "ppp id", "\xd5\xca\xba\xc5",
    "\xb5\xe7\xbb\xb0\xba\xc5\xc2\xeb"};
constexpr std::string_view kUpgradeTypeCzech[] = {
    "vyp", "v\x9a\x65", "MAC", "PPP id", "jm\xe9no u\x9eiv.", "tel. \xe8\xedslo"};
constexpr std::string_view kUpgradeTypePolish[] = {
    "wy\xb3\xb9\x63zona", "wszystko", "mac", "ppp id", "konto", "numer telefonu"};
constexpr std::string_view kCodecEnglish[] = {"g729", "g7231", "g711u", "g711a",
                                              "gsm",  "iLBC",  "null"};
// Differs from the English array only in its last text. Chinese and Polish pages use the English
// array.
constexpr std::string_view kCodecCzech[] = {
    "g729", "g7231", "g711u", "g711a", "gsm", "iLBC", "\x9e\xe1\x64n\xfd\t"};

// The same in every language: the options after the translated ones.
constexpr std::string_view kLocalTypeMgcpCarrier[] = {"carrier auth"};
constexpr std::string_view kNatTraversalH323Services[] = {"nat service 1", "nat service 2",
                                                          "nat service 3", "nat service 4"};
constexpr std::string_view kNatTraversalSipStun[] = {"stun"};
// The protocol types use the first 21, 19 or 7 of these names, so the order matters: a name
// inserted near the front pushes another out of the shorter lists. The array must keep at least 21
// entries, because first(21) on a shorter span is undefined.
constexpr std::string_view kServiceProviders[] = {
    "provider 1",  "provider 2",  "provider 3",  "provider 4",  "provider 5",  "provider 6",
    "provider 7",  "provider 8",  "provider 9",  "provider 10", "provider 11", "provider 12",
    "provider 13", "provider 14", "provider 15", "provider 16", "provider 17", "provider 18",
    "provider 19", "provider 20", "provider 21"};

// The texts of one list in the languages that have their own; an empty span shows English.
struct Translations {
    // All four members have the same type, so the compiler does not notice two languages swapped
    // in a row. An unfilled language is given as {} to keep the later ones in place.
    Texts english, chinese, czech, polish;
};

// One row of the table. A list whose options depend on the protocol type has several rows, and
// their masks do not overlap, so the order of the rows does not affect the result.
struct ListVariant {
    OptionList list;
    unsigned protocols; // bit n: protocol type n
    Translations texts;
    Texts untranslated = {}; // follow the translated texts in every language
};

// Bits 0 to 6, one for each protocol type from 0 to 6. A further type would need its bit here, or
// these lists would come back empty for it.
constexpr unsigned kAllProtocols = 0x7F;

// Protocols({4, 5, 6}) gives 0x10 | 0x20 | 0x40 = 0x70.
constexpr unsigned Protocols(std::initializer_list<int> types) {
    unsigned mask = 0;
    for (int type : types)
        mask |= 1u << type;
    return mask;
}

// The rows hold spans, not copies, of the arrays above. A protocol type without a row for a list
// has no options there: LocalType covers only 0 and 2, while NatTraversal and ServiceType cover 0
// to 2.
const ListVariant kVariants[] = {
    {OptionList::RingType, kAllProtocols, {kRingTypeEnglish, {}, kRingTypeCzech, kRingTypePolish}},
    {OptionList::IpType,
     kAllProtocols,
     {kIpTypeEnglish, kIpTypeChinese, kIpTypeCzech, kIpTypePolish}},
    {OptionList::LocalType,
     Protocols({0}),
     {kLocalTypeH323English, kLocalTypeH323Chinese, kLocalTypeH323Czech, kLocalTypeH323Polish}},
    {OptionList::LocalType,
     Protocols({2}),
     {kLocalTypeMgcpEnglish, kLocalTypeMgcpChinese, {}, {}},
     kLocalTypeMgcpCarrier},
    {OptionList::NatTraversal,
     Protocols({0}),
     {kNatTraversalEnglish, kNatTraversalChinese, kNatTraversalCzech, kNatTraversalPolish},
     kNatTraversalH323Services},
    {OptionList::NatTraversal,
     Protocols({1}),
     {kNatTraversalEnglish, kNatTraversalChinese, kNatTraversalCzech, kNatTraversalPolish},
     kNatTraversalSipStun},
    {OptionList::NatTraversal,
     Protocols({2}),
     {kNatTraversalEnglish, kNatTraversalChinese, kNatTraversalCzech, kNatTraversalPolish}},
    {OptionList::Dtmf, Protocols({0}), {kDtmfH323English, {}, kDtmfH323Czech, kDtmfH323Polish}},
    {OptionList::Dtmf, Protocols({1}), {kDtmfSipEnglish, {}, kDtmfSipCzech, kDtmfSipPolish}},
    {OptionList::Dtmf, Protocols({2}), {kDtmfMgcpEnglish, {}, kDtmfMgcpCzech, kDtmfMgcpPolish}},
    {OptionList::Dtmf,
     Protocols({3}),
     {kDtmfNet2PhoneEnglish, {}, kDtmfNet2PhoneCzech, kDtmfNet2PhonePolish}},
    {OptionList::Dtmf,
     Protocols({4, 5, 6}),
     {kDtmfOthersEnglish, {}, kDtmfOthersCzech, kDtmfOthersPolish}},
    {OptionList::DialPlan,
     kAllProtocols,
     {kDialPlanEnglish, kDialPlanChinese, kDialPlanCzech, kDialPlanPolish}},
    {OptionList::InnerLine,
     kAllProtocols,
     {kInnerLineEnglish, kInnerLineChinese, kInnerLineCzech, kInnerLinePolish}},
    {OptionList::DualMode,
     kAllProtocols,
     {kDualModeEnglish, kDualModeChinese, kDualModeCzech, kDualModePolish}},
    {OptionList::ServiceType,
     Protocols({0}),
     {kServiceTypeEnglish, {}, kServiceTypeCzech, kServiceTypePolish},
     Texts(kServiceProviders).first(21)},
    {OptionList::ServiceType,
     Protocols({1}),
     {kServiceTypeEnglish, {}, kServiceTypeCzech, kServiceTypePolish},
     Texts(kServiceProviders).first(19)},
    {OptionList::ServiceType,
     Protocols({2}),
     {kServiceTypeEnglish, {}, kServiceTypeCzech, kServiceTypePolish},
     Texts(kServiceProviders).first(7)},
    {OptionList::Debug, kAllProtocols, {kDebugEnglish, kDebugChinese, kDebugCzech, kDebugPolish}},
    {OptionList::UpgradeType,
     kAllProtocols,
     {kUpgradeTypeEnglish, kUpgradeTypeChinese, kUpgradeTypeCzech, kUpgradeTypePolish}},
    {OptionList::Codec, kAllProtocols, {kCodecEnglish, {}, kCodecCzech, {}}},
};

// A language without a branch here leaves the span empty, just like a list without a translation,
// and both end up with the English texts.
Texts InLanguage(const Translations& texts, int language) {
    Texts chosen;
    if (language == kWebLanguageChinese)
        chosen = texts.chinese;
    else if (language == kWebLanguageCzech)
        chosen = texts.czech;
    else if (language == kWebLanguagePolish)
        chosen = texts.polish;
    return chosen.empty() ? texts.english : chosen;
}

} // namespace

std::vector<std::string_view> OptionTexts(OptionList list, int protocolType, int language) {
    // Time zones depend on the language alone, so protocolType plays no part.
    if (list == OptionList::TimeZone)
        return TimeZoneTexts(language);
    for (const ListVariant& variant : kVariants) {
        // The shift needs a protocolType from 0 to 31, as others are undefined. Types 7 to 31
        // match no row.
        if (variant.list != list || !(variant.protocols & (1u << protocolType)))
            continue;
        const Texts translated = InLanguage(variant.texts, language);
        // Copies the views, not the characters, which stay in the constant arrays and so remain
        // valid after the return.
        std::vector<std::string_view> texts(translated.begin(), translated.end());
        // For NatTraversal with protocol type 1 in Czech, "vyp" and "zap" are followed by "stun".
        // With type 2 nothing is appended, as untranslated is empty.
        texts.insert(texts.end(), variant.untranslated.begin(), variant.untranslated.end());
        return texts;
    }
    // No row serves this list for the protocol type, as with LocalType and type 1. The caller gets
    // an empty vector, not an error.
    return {};
}
