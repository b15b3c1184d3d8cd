// settings-dialog-screenshots OUTDIR: renders the Phone Settings, Dial Plan, Gateway,
// Advanced and Phone Book dialogs, over the defaults of a fresh profile (and a phone book
// with a few entries), in English and in Chinese to OUTDIR/NAME_en.png and
// OUTDIR/NAME_zh.png. Runs without a display:
//   QT_QPA_PLATFORM=offscreen BUILD/settings/dialogs/settings-dialog-screenshots /tmp/shots
#include "AdvancedDlg.h"
#include "DialPlanDlg.h"
#include "GatewayDlg.h"
#include "PhoneBook.h"
#include "PhoneBookDlg.h"
#include "PhoneSettingsDlg.h"
#include "PhoneText.h"
#include "Profile.h"
#include "Prompt.h"
#include "ProtocolTranslations.h"
#include "SettingsDialogTranslations.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>

namespace {

// One picture to take: name becomes the first part of the file name, and make builds a new dialog
// on each call, so the same entry serves both languages.
struct Shot {
    const char* name;
    std::function<std::unique_ptr<CDialog>(IProfile&, IPrompt&)> make;
};

// Gives dialogs whose constructors take profile, prompt and parent the one signature that
// Shot::make needs.
template <class Dialog> std::unique_ptr<CDialog> Make(IProfile& profile, IPrompt& prompt) {
    return std::make_unique<Dialog>(profile, prompt, nullptr);
}

// The phone book is built from a settings area instead of a profile, hence its own maker. Each
// entry takes two neighbouring slots, the number in the even one and the name in the odd one:
// entry 2 puts "013900001111" in slot 4 and its name in slot 5. Names pass through UiTextToPhone,
// so the phone code page must be set before this runs.
std::unique_ptr<CDialog> MakePhoneBook(IProfile&, IPrompt& prompt) {
    SettingsArea image{};
    const char* entries[][2] = {
        {"1001", "Reception"}, {"1002", "Sales"}, {"013900001111", "王小明"}};
    for (size_t n = 0; n < std::size(entries); ++n) {
        StoreSlot(image, 2 * n, entries[n][0], prompt);
        StoreSlot(image, 2 * n + 1, UiTextToPhone(QString::fromUtf8(entries[n][1])), prompt);
    }
    return std::make_unique<CPhoneBookDlg>(image, prompt, nullptr);
}

const Shot kShots[] = {
    {"phone_settings", Make<CPhoneSettingsDlg>},
    {"dial_plan", Make<CDialPlanDlg>},
    {"gateway", Make<CGatewayDlg>},
    {"advanced", Make<CAdvancedDlg>},
    {"phone_book", MakePhoneBook},
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings-dialog-screenshots OUTDIR\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // Set once before the first dialog is made, so it holds for the pictures in both languages.
    SettingsImage[kDeviceAttrOffset] = kDeviceHasSpeaker; // "Attribute" enabled
    int failures = 0;
    for (bool chinese : {false, true}) {
        // Both catalogues must be switched before any dialog of this round is made; when either
        // fails the run stops, as the pictures would be in the wrong language.
        if (!InstallSettingsDialogTranslations(chinese) ||
            !InstallProtocolDialogTranslations(chinese)) {
            std::fprintf(stderr, "the Chinese catalogue is missing\n");
            return 1;
        }
        // Has to come before the dialogs are made, because MakePhoneBook converts its names while
        // building the image.
        SetPhoneCodePage(chinese ? "GBK" : "WINDOWS-1252");
        for (const Shot& shot : kShots) {
            // A new profile for every picture keeps one dialog's values out of the next.
            MemoryProfile profile;
            ScriptedPrompt prompt;
            std::unique_ptr<CDialog> dialog = shot.make(profile, prompt);
            dialog->Create();
            // Lets the events posted by Create run before the dialog is grabbed.
            QApplication::processEvents();
            const QString file =
                out.filePath(QStringLiteral("%1_%2.png")
                                 .arg(QString::fromUtf8(shot.name),
                                      chinese ? QStringLiteral("zh") : QStringLiteral("en")));
            // A picture that can't be written is counted but does not stop the others; the exit
            // code is then 1, while 2 is kept for wrong usage.
            if (!dialog->grab().save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ++failures;
            }
            dialog->EndDialog(IDCANCEL);
        }
    }
    return failures == 0 ? 0 : 1;
}
