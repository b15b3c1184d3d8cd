#include "app/ToolApp.h"

#include "app/AllDialogs.h"
#include "app/QtPrompt.h"
#include "app/ToolDlg.h"
#include "gui/Dialog.h"
#include "link/transport/Winsock.h"
#include "platform/Profile.h"
#include "platform/qt/QtProfile.h"
#include "res/ToolDialogResource.h"
#include "res/UiLanguage.h"
#include "settings/SettingsImage.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QPixmap>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// "102 main window, 103 progress window, 130 Phone Settings, ...".
QString RegisteredWindows() {
    QStringList windows;
    for (const RegisteredDialog& dialog : AllDialogs().Dialogs())
        windows << QStringLiteral("%1 %2").arg(dialog.Id()).arg(QString::fromUtf8(dialog.name));
    return windows.join(QStringLiteral(", "));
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
        QStringLiteral("Window of --screenshot, by number: %1.").arg(RegisteredWindows()),
        QStringLiteral("number"), QString::number(IDD_TOOL_DIALOG));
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
    const RegisteredDialog* registered = AllDialogs().Find(dialogId);
    if (registered == nullptr) {
        std::fprintf(stderr, "VorTool: no window %d to render (%s)\n", dialogId,
                     AllDialogs().NumberList().c_str());
        return 2;
    }
    QtPrompt prompt;
    // Nothing read from a phone: the settings dialogs show an empty image.
    CSettingsImage settings;
    std::unique_ptr<CDialog> dialog = registered->make({profile, prompt, nullptr, settings});
    dialog->Create();
    QPixmap image = dialog->grab();
    dialog->EndDialog(IDCANCEL);
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "VorTool: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
