// Option texts of the selection lists, byte for byte in the page's code pages: the expected
// texts are written here in UTF-8 and converted with iconv, to GB2312 for Chinese and to
// Windows-1250 for every other language.
#include "web/FieldTemplates.h"
#include "web/WebLists.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// Positions in the language list, the same numbers as GenHttpSettings::language, where 11 gives
// "us" and 1 gives "cn" in the header names.
constexpr int kEnglish = 11, kChinese = 1, kCzech = 2, kGerman = 3, kPolish = 9;

// Converts an expected text to the bytes a page should hold. Both failures, an unknown charset and
// a character without a form in it, are reported as test failures, so a partly converted text
// cannot pass unnoticed.
std::string Encode(const std::string& utf8, const char* charset) {
    iconv_t cd = iconv_open(charset, "UTF-8");
    // iconv_open signals failure with the value -1 cast to its handle type, not with a null
    // pointer.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no iconv conversion to " << charset;
        return {};
    }
    // The input is copied because iconv takes a pointer to non-const characters. The output buffer
    // has ample room: a Chinese character shrinks from three bytes in UTF-8 to two in GB2312, and
    // Windows-1250 uses one byte per character.
    std::string in = utf8, out(utf8.size() * 2 + 8, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
        ADD_FAILURE() << "\"" << utf8 << "\" has no " << charset << " form";
    iconv_close(cd);
    // iconv lowers outLeft by what it wrote, so the remainder is the unused tail. Without this cut
    // the text would end in zero bytes and match nothing.
    out.resize(out.size() - outLeft);
    return out;
}

// The texts between each option's placeholder and its closing tag.
std::vector<std::string> Options(const std::string& element) {
    std::vector<std::string> texts;
    // The opening pattern is the end of a blank-filled placeholder, eight spaces and ">". It
    // depends on how BuildElement writes an option: if the placeholder became shorter than that,
    // no option would be found.
    const std::string open = "        >", close = "</OPTION>";
    for (std::size_t at = element.find(open); at != std::string::npos;
         at = element.find(open, at)) {
        at += open.size();
        const std::size_t end = element.find(close, at);
        // With no closing tag, end is npos: the rest of the element becomes the last text, and the
        // next search starts at npos and ends the loop.
        texts.push_back(element.substr(at, end - at));
        // The search goes on from the closing tag, so an empty option yields "" and the next one
        // is still found.
        at = end;
    }
    return texts;
}

// Builds one selection list for a field, protocol and language and returns its option texts as
// page bytes. The info table starts empty, so its size can be compared with the number of options.
// The check is non-fatal and the texts are returned either way.
std::vector<std::string> OptionsOf(int field, int protocol, int language) {
    HttpPageStyle style;
    style.protocolType = protocol;
    style.language = language;
    HttpInfoTable info;
    const std::string element = BuildElement(field, 0, style, 0, info);
    const std::vector<std::string> texts = Options(element);
    // One record per option.
    EXPECT_EQ(info.size(), texts.size()) << field;
    return texts;
}

// One expected list. The list member is just a label for the failure message, while field,
// protocol and language select what is built.
struct ListCase {
    const char* list;
    int field;
    int protocol;
    int language;
    std::vector<std::string> texts; // UTF-8
};

// Field numbers as BuildElement takes them. The codec fields do not run on without a gap: kCodec1
// is 73, but 78 is the dual mode and 79 the upgrade type, so kCodec6 is 80 and cannot be computed
// from kCodec1.
const int kRingType = 2, kIpType = 6, kLocalType = 13, kNatTraversal = 22, kDtmf = 24,
          kDialPlan = 28, kInnerLine = 32, kServiceType = 35, kDebug = 49, kCodec1 = 73,
          kCodec6 = 80, kDualMode = 78, kUpgradeType = 79;

// The protocol numbers are 0 H.323, 1 SIP, 2 MGCP, 3 Net2Phone, 4 IAX2, 5 WP and 6 EPN. Tabs at
// the end of some Czech texts are part of the expected bytes and must stay. Rows with protocol 0
// and no protocol in the label are lists checked for that protocol alone.
const ListCase kCases[] = {
    {"ringtype", kRingType, 0, kEnglish, {"dtmf", "not disturb", "user define", "advanced"}},
    {"ringtype", kRingType, 0, kChinese, {"dtmf", "not disturb", "user define", "advanced"}},
    {"ringtype", kRingType, 1, kCzech, {"DTMF", "Nerušit", "Uživ. melodie", "Rozšířené\t"}},
    {"ringtype",
     kRingType,
     0,
     kPolish,
     {"domyślny (dtmf)", "nie przeszkadzac", "melodia użytkownika", "zaawansowany"}},
    {"iptype", kIpType, 0, kChinese, {"静态ip", "dhcp", "pppoe", "modem"}},
    {"iptype", kIpType, 0, kCzech, {"Staticky", "DHCP", "PPPoE", "Modem"}},
    {"iptype", kIpType, 0, kPolish, {"statyczne", "dhcp", "pppoe", "modem"}},
    {"iptype", kIpType, 0, kGerman, {"static", "dhcp", "pppoe", "modem"}},
    {"localtype H.323",
     kLocalType,
     0,
     kEnglish,
     {"phonenumber", "account", "auto", "md5 account", "cat account", "sha1"}},
    {"localtype H.323",
     kLocalType,
     0,
     kChinese,
     {"电话号码", "帐号", "auto", "md5 帐号", "cat 帐号", "sha1"}},
    {"localtype H.323",
     kLocalType,
     0,
     kCzech,
     {"Tel. číslo", "Jméno uživ.", "auto", "cat account", "md5 account", "sha1"}},
    {"localtype H.323",
     kLocalType,
     0,
     kPolish,
     {"numer telefonu", "konto", "automatycznie", "md5", "katalogowe", "sha1"}},
    {"localtype MGCP", kLocalType, 2, kChinese, {"普通", "carrier auth"}},
    {"localtype MGCP", kLocalType, 2, kCzech, {"normal", "carrier auth"}},
    // A list without options for the protocol holds one empty option, option 0's placeholder.
    {"localtype SIP", kLocalType, 1, kEnglish, {""}},
    {"nattraversal H.323",
     kNatTraversal,
     0,
     kPolish,
     {"wyłączona", "włączona", "nat service 1", "nat service 2", "nat service 3", "nat service 4"}},
    {"nattraversal SIP", kNatTraversal, 1, kChinese, {"不使用", "使用", "stun"}},
    {"nattraversal SIP", kNatTraversal, 1, kCzech, {"vyp", "zap", "stun"}},
    {"nattraversal MGCP", kNatTraversal, 2, kEnglish, {"disable", "enable"}},
    {"nattraversal IAX2", kNatTraversal, 4, kEnglish, {""}},
    {"dtmf H.323", kDtmf, 0, kCzech, {"v hovoru", "h245 string", "q931 keypad"}},
    {"dtmf H.323", kDtmf, 0, kPolish, {"dźwięk", "kodowanie h245", "kodowanie q931"}},
    {"dtmf SIP", kDtmf, 1, kChinese, {"inband audio", "rfc2833", "sip info"}},
    {"dtmf MGCP", kDtmf, 2, kPolish, {"dźwięk", "rfc2833"}},
    {"dtmf Net2Phone", kDtmf, 3, kEnglish, {"inband audio", "button", "encrpted button"}},
    {"dtmf Net2Phone", kDtmf, 3, kCzech, {"v hovoru", "tlačítko", "tlačítko šifrování\t"}},
    {"dtmf Net2Phone", kDtmf, 3, kPolish, {"dźwięk", "przycisk", "kodowany przycisk"}},
    {"dtmf IAX2", kDtmf, 4, kCzech, {"v hovoru", "signalizací\t"}},
    {"dtmf WP", kDtmf, 5, kPolish, {"dźwięk", "sygnał wyjściowy"}},
    {"dtmf EPN", kDtmf, 6, kEnglish, {"inband audio", "outband signal"}},
    {"dialplan", kDialPlan, 0, kChinese, {"不使用", "使用", "dialnum", "prefix", "hotline"}},
    {"dialplan", kDialPlan, 0, kCzech, {"vyp", "zap", "volané číslo", "předvolba", "horká linka"}},
    {"dialplan", kDialPlan, 0, kPolish, {"wyłączone", "włączone", "numer", "prefiks", "hotline"}},
    {"innerline", kInnerLine, 0, kChinese, {"不使用", "使用", "omit prefix"}},
    {"innerline", kInnerLine, 0, kCzech, {"vyp", "zap", "bez předvolby"}},
    {"innerline", kInnerLine, 0, kPolish, {"wyłączona", "włączona", "przełącz"}},
    {"dualmode", kDualMode, 0, kChinese, {"不使用", "pstn优先", "ip优先"}},
    {"dualmode", kDualMode, 0, kCzech, {"vyp", "nejdříve PSTN", "nejdříve IP"}},
    {"dualmode", kDualMode, 0, kPolish, {"wyłączony", "pstn pierwszy", "ip pierwszy"}},
    {"debug",
     kDebug,
     0,
     kChinese,
     {"不输出", "输出信息", "输出所有数据", "远程调试", "不检查程序型号"}},
    {"debug",
     kDebug,
     0,
     kCzech,
     {"vyp", "výstupní info", "výstupní info a data", "ukládat do paměti telefonu",
      "neprovádět kontrolu hw"}},
    {"debug",
     kDebug,
     0,
     kPolish,
     {"wyłączona", "wyświetl", "wyświetl wszystko", "zdalna", "serwisowa"}},
    {"upgradetype",
     kUpgradeType,
     0,
     kChinese,
     {"不使用", "all", "mac", "ppp id", "帐号", "电话号码"}},
    {"upgradetype",
     kUpgradeType,
     0,
     kCzech,
     {"vyp", "vše", "MAC", "PPP id", "jméno uživ.", "tel. číslo"}},
    {"upgradetype",
     kUpgradeType,
     0,
     kPolish,
     {"wyłączona", "wszystko", "mac", "ppp id", "konto", "numer telefonu"}},
    {"codec", kCodec1, 0, kEnglish, {"g729", "g7231", "g711u", "g711a", "gsm", "iLBC", "null"}},
    {"codec", kCodec6, 0, kCzech, {"g729", "g7231", "g711u", "g711a", "gsm", "iLBC", "žádný\t"}},
    {"codec", kCodec1, 0, kChinese, {"g729", "g7231", "g711u", "g711a", "gsm", "iLBC", "null"}},
};

// Runs the whole table. Comparing complete vectors checks the number and the order of the options
// together with their bytes, and a mismatch does not stop the later rows.
TEST(OptionTexts, BytesInThePagesCodePages) {
    for (const ListCase& c : kCases) {
        // Plain ASCII texts such as "dhcp" have the same bytes in both charsets, so the choice
        // matters for accented and Chinese characters.
        const char* charset = c.language == kChinese ? "GB2312" : "CP1250";
        std::vector<std::string> expected;
        for (const std::string& text : c.texts)
            expected.push_back(Encode(text, charset));
        EXPECT_EQ(OptionsOf(c.field, c.protocol, c.language), expected)
            << c.list << " protocol " << c.protocol << " language " << c.language;
    }
}

// Checks the length of the service type list per protocol, its translated first entry, and that
// the remaining entries are the same bytes in the four languages tried.
TEST(OptionTexts, ServiceTypesByProtocolAndLanguage) {
    const struct {
        int protocol;
        std::size_t count;
    } counts[] = {{0, 22}, {1, 20}, {2, 8}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}; // 1: the empty one
    const struct {
        int language;
        std::string first; // UTF-8
    } firsts[] = {
        {kEnglish, "common"}, {kChinese, "common"}, {kCzech, "obecná\t"}, {kPolish, "domyślna"}};
    for (const auto& count : counts) {
        // The reference list for the comparison below. English is also the first language tried,
        // so its own length is checked before another list is compared with it.
        const std::vector<std::string> english = OptionsOf(kServiceType, count.protocol, kEnglish);
        for (const auto& first : firsts) {
            const std::vector<std::string> texts =
                OptionsOf(kServiceType, count.protocol, first.language);
            // Must be fatal. The index and the std::equal call below rely on the length, because
            // the three-iterator form reads as many elements from the English list as texts has,
            // without knowing where that list ends.
            ASSERT_EQ(texts.size(), count.count) << count.protocol;
            if (count.count == 1) {
                EXPECT_EQ(texts[0], "");
                // Protocols 3 to 6 have no providers, just the empty option, so there is no first
                // entry to translate and nothing to compare.
                continue;
            }
            // Windows-1250 serves for Chinese here as well, since its first entry, "common", is
            // plain ASCII.
            EXPECT_EQ(texts[0], Encode(first.first, "CP1250"));
            // The service providers are named alike in every language.
            EXPECT_TRUE(std::equal(texts.begin() + 1, texts.end(), english.begin() + 1));
        }
    }
}

// The list has 76 options in each language checked, and some entries are pinned by position,
// because an inserted or dropped zone would shift everything after it.
TEST(OptionTexts, TimeZones) {
    const int kTimeZone = 66;
    const auto en = OptionsOf(kTimeZone, 0, kEnglish);
    ASSERT_EQ(en.size(), 76u);
    EXPECT_EQ(en[0], "(GMT-12:00)West International Date Line");
    EXPECT_EQ(en[26], "(GMT)Greenwich Mean Time:Dublin,Edinburgh,London,Lisbon");
    EXPECT_EQ(en[57], "(GMT+08:00)Beijing,Chongqing,Hong Kong,Urumqi");
    EXPECT_EQ(en[75], "(GMT+13:00)Nuku'alofa");
    for (const std::string& zone : en)
        EXPECT_TRUE(zone.starts_with("(GMT")) << zone;
    // Polish and German pages show the English zone texts, and the protocol makes no difference:
    // protocols 3 and 1 give the same list as 0.
    EXPECT_EQ(OptionsOf(kTimeZone, 3, kPolish), en);
    EXPECT_EQ(OptionsOf(kTimeZone, 1, kGerman), en);

    const auto cn = OptionsOf(kTimeZone, 0, kChinese);
    ASSERT_EQ(cn.size(), 76u);
    // The first and the last entry frame the Chinese list: with the count of 76, they show that it
    // covers the same range from GMT-12 to GMT+13.
    EXPECT_EQ(cn[0], Encode("(GMT-12:00)日界线西", "GB2312"));
    EXPECT_EQ(cn[75], Encode("(GMT+13:00)努库阿洛法", "GB2312"));

    const auto cz = OptionsOf(kTimeZone, 0, kCzech);
    ASSERT_EQ(cz.size(), 76u);
    // The Czech list has its own wording, with a blank after the closing parenthesis, so it cannot
    // be compared with the English one.
    EXPECT_EQ(cz[0], "(GMT-12:00) Eniwetok,Kwajalein");
    EXPECT_EQ(cz[74], "(GMT+13:00) Nuku'alofa");
    // Czech has 75 zone texts, the last at index 74. The option after them is empty and still
    // counts, which keeps the list at 76 options and as many records.
    EXPECT_EQ(cz[75], "");
}

} // namespace
