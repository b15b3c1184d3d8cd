#include "ToolApp.h"

#include "Profile.h"
#include "ProgressDialogResource.h"
#include "ProgressDlg.h"
#include "ProtocolDialogs.h"
#include "QtProfile.h"
#include "QtPrompt.h"
#include "SettingsDialogs.h"
#include "SettingsImage.h"
#include "ToolDialogResource.h"
#include "ToolDlg.h"
#include "UiLanguage.h"
#include "Winsock.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QPixmap>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kScreenshotIds = "102, 103, 130, 137, 145 to 151, 154 to 156";

std::unique_ptr<CDialog> MakeSettingsOrProtocolDialog(int dialogId, IProfile& profile,
                                                      CSettingsImage& settings, IPrompt& prompt) {
    if (std::unique_ptr<CDialog> dialog =
            MakeSettingsDialog(dialogId, profile, settings, prompt, nullptr))
        return dialog;
    return MakeProtocolDialog(dialogId, profile, prompt, nullptr);
}

} // namespace

void CToolApp::PrepareEnvironment(int argc, char** argv) {
    // A run that only renders a window or prints its usage needs no display.
    static const char* const kDisplayless[] = {"--screenshot", "--help", "-h", "-?", "--help-all"};
    for (int i = 1; i < argc; ++i) {
        for (const char* option : kDisplayless)
            if (std::strcmp(argv[i], option) == 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

CToolApp::CToolApp(int& argc, char** argv) : m_app(argc, argv) {
    QCoreApplication::setOrganizationName(QString::fromUtf8(kCompanyKey));
    QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationKey));
}

int CToolApp::InitInstance() {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("VorTool, the ZI350V software toolbox"));
    parser.addHelpOption();
    QCommandLineOption langOption(QStringLiteral("lang"),
                                  QStringLiteral("User interface language: en or zh_CN."),
                                  QStringLiteral("language"));
    QCommandLineOption profileOption(QStringLiteral("profile"),
                                     QStringLiteral("Use this profile file instead of your own."),
                                     QStringLiteral("file"));
    QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Render a window into a PNG file and end."),
                                        QStringLiteral("file"));
    QCommandLineOption dialogOption(
        QStringLiteral("dialog"),
        QStringLiteral("Window of --screenshot: 102 (main), 103 (progress), or a settings "
                       "dialog: 130, 137, 145 to 151, 154 to 156."),
        QStringLiteral("number"), QStringLiteral("102"));
    parser.addOptions({langOption, profileOption, screenshotOption, dialogOption});
    parser.process(m_app);

    UiLanguage language = UiLanguage::English;
    if (parser.isSet(langOption) &&
        !ParseUiLanguage(parser.value(langOption).toStdString(), language)) {
        std::fprintf(stderr, "VorTool: unknown language %s (en or zh_CN)\n",
                     qPrintable(parser.value(langOption)));
        return 2;
    }

    // A screenshot shows the defaults unless a profile file is named.
    std::unique_ptr<IProfile> profile;
    if (parser.isSet(screenshotOption) && !parser.isSet(profileOption)) {
        profile = std::make_unique<MemoryProfile>();
    } else {
        auto file = parser.isSet(profileOption)
                        ? std::make_unique<QtProfile>(parser.value(profileOption))
                        : std::make_unique<QtProfile>();
        // The file exists owner-only from now on: the writes of the settings object while
        // the window runs keep the permissions of the file they replace.
        file->Sync();
        profile = std::move(file);
    }

    InstallUiLanguage(
        ChooseUiLanguage(parser.value(langOption).toStdString(), *profile, QLocale::system()),
        *profile);

    if (parser.isSet(screenshotOption))
        return Screenshot(*profile, parser.value(screenshotOption),
                          parser.value(dialogOption).toInt());

    QtPrompt prompt;
    if (!WinsockStart()) {
        prompt.MessageBox("Winsock 2.0 failed");
        return 1;
    }
    {
        // The window owns the phone link, whose threads and events live as long as it does.
        CToolDlg dlg(*profile, prompt);
        SetAppMainWindow(&dlg);
        dlg.DoModal();
        SetAppMainWindow(nullptr);
    }
    WinsockStop();
    return 0;
}

int CToolApp::Screenshot(IProfile& profile, const QString& file, int dialogId) {
    QtPrompt prompt;
    // Nothing read from a phone: the settings dialogs show an empty image.
    CSettingsImage settings;
    QPixmap image;
    if (dialogId == IDD_TOOL_DIALOG) {
        CToolDlg dlg(profile, prompt);
        dlg.Create();
        image = dlg.grab();
    } else if (dialogId == IDD_PROGRESS_DIALOG) {
        // Half way through a transfer of two blocks.
        CProgressDlg progress(prompt);
        progress.Open(nullptr);
        progress.SetStep(128);
        progress.SetRange(0, 256);
        progress.SetStatus("Loading data 1");
        progress.StepIt();
        image = progress.Window()->grab();
    } else if (std::unique_ptr<CDialog> dialog =
                   MakeSettingsOrProtocolDialog(dialogId, profile, settings, prompt)) {
        dialog->Create();
        image = dialog->grab();
        dialog->EndDialog(IDCANCEL);
    } else {
        std::fprintf(stderr, "VorTool: no window %d to render (%s)\n", dialogId, kScreenshotIds);
        return 2;
    }
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "VorTool: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
