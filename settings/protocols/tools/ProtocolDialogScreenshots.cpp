// protocol-dialog-screenshots OUTDIR: renders each protocol settings dialog (resources 145
// to 151), over the defaults of a fresh profile, in English and in Chinese to
// OUTDIR/protocol_NNN_en.png and OUTDIR/protocol_NNN_zh.png. Needs no display:
//   QT_QPA_PLATFORM=offscreen BUILD/settings/protocols/protocol-dialog-screenshots /tmp/shots
#include "Dialog.h"
#include "PhoneText.h"
#include "Profile.h"
#include "ProtocolDialogs.h"
#include "ProtocolTranslations.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: protocol-dialog-screenshots OUTDIR\n");
        return 2;
    }
    // The argument comes from the command line in the encoding of the locale, hence fromLocal8Bit.
    // Making "." below it creates the whole path and also succeeds when the directory exists.
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // A picture that cannot be saved is counted and the loop goes on, so one bad file does not
    // cost the others; the exit code is then 1.
    int failures = 0;
    for (bool chinese : {false, true}) {
        if (!InstallProtocolDialogTranslations(chinese)) {
            std::fprintf(stderr, "the Chinese catalogue is missing\n");
            return 1;
        }
        SetPhoneCodePage(chinese ? "GBK" : "WINDOWS-1252");
        for (int resourceId = 145; resourceId <= 151; ++resourceId) {
            // Each dialog gets its own empty profile, so no value stored by one shows up in the
            // next. Profile and prompt are declared before the dialog, so they are destroyed after
            // it.
            MemoryProfile profile;
            ScriptedPrompt prompt;
            std::unique_ptr<CDialog> dialog =
                MakeProtocolDialog(resourceId, profile, prompt, nullptr);
            dialog->Create();
            // Resource 145 becomes protocol_145_en.png in the first pass and protocol_145_zh.png
            // in the second.
            QString file = out.filePath(QStringLiteral("protocol_%1_%2.png")
                                            .arg(resourceId)
                                            .arg(QLatin1String(chinese ? "zh" : "en")));
            if (!dialog->grab().save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
