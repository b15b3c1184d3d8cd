// protocol-dialog-screenshots OUTDIR: renders each protocol settings dialog, over the
// defaults of a fresh profile, in English and in Chinese to OUTDIR/NAME_en.png and
// OUTDIR/NAME_zh.png. Runs without a display:
//   QT_QPA_PLATFORM=offscreen BUILD/settings/protocols/protocol-dialog-screenshots /tmp/shots
#include "PhoneText.h"
#include "Profile.h"
#include "ProtocolSettingsDlgs.h"
#include "ProtocolTranslations.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct Shot {
    const char* name;
    std::function<std::unique_ptr<CDialog>(IProfile&, IPrompt&)> make;
};

template <class Dialog> std::unique_ptr<CDialog> Make(IProfile& profile, IPrompt& prompt) {
    return std::make_unique<Dialog>(profile, prompt, nullptr);
}

const Shot kShots[] = {
    {"h323", Make<CH323SettingsDlg>},
    {"sip", Make<CSipSettingsDlg>},
    {"mgcp", Make<CMgcpSettingsDlg>},
    {"iax2", Make<CIax2SettingsDlg>},
    {"net2phone", Make<CNet2PhoneSettingsDlg>},
    {"wp", Make<CWpSettingsDlg>},
    {"epn", Make<CEpnSettingsDlg>},
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: protocol-dialog-screenshots OUTDIR\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (bool chinese : {false, true}) {
        if (!InstallProtocolDialogTranslations(chinese)) {
            std::fprintf(stderr, "the Chinese catalogue is missing\n");
            return 1;
        }
        SetPhoneCodePage(chinese ? "GBK" : "WINDOWS-1252");
        for (const Shot& shot : kShots) {
            MemoryProfile profile;
            ScriptedPrompt prompt;
            std::unique_ptr<CDialog> dialog = shot.make(profile, prompt);
            dialog->Create();
            QString file = out.filePath(
                QStringLiteral("%1_%2.png")
                    .arg(QLatin1String(shot.name), QLatin1String(chinese ? "zh" : "en")));
            if (!dialog->grab().save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
