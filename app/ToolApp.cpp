#include "app/ToolApp.h"

#include "app/AllDialogs.h"
#include "app/ImagePng.h"
#include "app/QtPrompt.h"
#include "app/ToolDlg.h"
#include "gui/Dialog.h"
#include "link/transport/Winsock.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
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
#include <string>

namespace {

// "102 main window, 103 progress window, 130 Phone Settings, ...".
QString RegisteredWindows() {
    // Also runs before the application object exists, since PrepareEnvironment builds ToolOptions
    // for its help text. It reads only numbers and names and makes no dialog, as a widget could
    // not be created that early.
    QStringList windows;
    for (const RegisteredDialog& dialog : AllDialogs().Dialogs())
        windows << QStringLiteral("%1 %2").arg(dialog.Id()).arg(QString::fromUtf8(dialog.name));
    return windows.join(QStringLiteral(", "));
}

// The command line of VorTool, parsed the same way before and after the window system
// starts.
struct ToolOptions {
    QCommandLineOption lang{QStringLiteral("lang"),
                            QStringLiteral("User interface language: en or zh_CN."),
                            QStringLiteral("language")};
    QCommandLineOption profile{QStringLiteral("profile"),
                               QStringLiteral("Use this profile file instead of your own."),
                               QStringLiteral("file")};
    QCommandLineOption screenshot{QStringLiteral("screenshot"),
                                  QStringLiteral("Render a window into a PNG file and end."),
                                  QStringLiteral("file")};
    // The default value lets Screenshot be called without checking whether the option was given:
    // value() then returns the main window's number as text.
    QCommandLineOption dialog{
        QStringLiteral("dialog"),
        QStringLiteral("Window of --screenshot, by number: %1.").arg(RegisteredWindows()),
        QStringLiteral("number"), QString::number(IDD_TOOL_DIALOG)};
    QCommandLineOption help = QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                                 QStringLiteral("Show this help and end."));
    QCommandLineOption version{QStringLiteral("version"),
                               QStringLiteral("Show the version and end.")};

    void AddTo(QCommandLineParser& parser) const {
        parser.setApplicationDescription(
            QStringLiteral("VorTool, the ZI350V software toolbox.\n"
                           "Exit status: 0 done, 1 failed, 2 usage error."));
        parser.addOptions({lang, profile, screenshot, dialog, help, version});
    }
};

// QCoreApplication::arguments() needs an application object, so the early parse converts argv
// itself.
QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Looks at the variables only and opens no connection. A platform named in QT_QPA_PLATFORM counts
// as a display, which lets a run with "offscreen" pass.
bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// What VorTool says, in one line, when its window has no graphical session to show in.
std::string NoDisplayLine(const char* reason) {
    return std::string("VorTool: its window needs a graphical session (") + reason +
           "); without one, run it as xvfb-run VorTool, or set QT_QPA_PLATFORM=offscreen";
}

} // namespace

std::optional<int> CToolApp::PrepareEnvironment(int argc, char** argv) {
    QCommandLineParser parser;
    const ToolOptions options;
    options.AddTo(parser);
    if (!parser.parse(Arguments(argc, argv)) || !parser.positionalArguments().isEmpty()) {
        const QString error =
            parser.errorText().isEmpty()
                ? QStringLiteral("unexpected argument ") + parser.positionalArguments().front()
                : parser.errorText();
        std::fprintf(stderr, "VorTool: %s (see VorTool --help)\n", qPrintable(error));
        return 2;
    }
    if (parser.isSet(options.help)) {
        // Before the application object exists Qt names the program <executable_name>.
        std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                        QStringLiteral("VorTool"))),
                   stdout);
        return 0;
    }
    if (parser.isSet(options.version)) {
        std::printf("VorTool %s\n", VORTOOL_VERSION);
        return 0;
    }
    // A screenshot needs no display.
    if (parser.isSet(options.screenshot)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::nullopt;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr, "%s\n", NoDisplayLine("no DISPLAY or WAYLAND_DISPLAY is set").c_str());
        return 1;
    }
    return std::nullopt;
}

CToolApp::CToolApp(int& argc, char** argv)
    : m_platformStart(NoDisplayLine("the display that DISPLAY, WAYLAND_DISPLAY or "
                                    "QT_QPA_PLATFORM names cannot be opened")),
      m_app(argc, argv) {
    m_platformStart.Started();
    QCoreApplication::setOrganizationName(QString::fromUtf8(kCompanyKey));
    QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationKey));
}

int CToolApp::InitInstance() {
    QCommandLineParser parser;
    const ToolOptions options;
    options.AddTo(parser);
    if (!parser.parse(m_app.arguments())) { // PrepareEnvironment has answered this already
        std::fprintf(stderr, "VorTool: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    const QCommandLineOption& langOption = options.lang;
    const QCommandLineOption& profileOption = options.profile;
    const QCommandLineOption& screenshotOption = options.screenshot;
    const QCommandLineOption& dialogOption = options.dialog;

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
        file->CreateOwnerOnly();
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
        RunMainWindow(dlg);
        SetAppMainWindow(nullptr);
    }
    WinsockStop();
    return 0;
}

void CToolApp::RunMainWindow(CDialog& window) {
    // The main window is shown modelessly under the application's event loop, so that the
    // debug output windows beside it (windows of their own, without a parent) take input
    // while it runs; a modal run would block them. The dialogs the commands open stay modal
    // to the whole application. The program ends when the main window does: the output
    // windows only minimise when closed and never keep it running.
    m_app.setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &QDialog::finished, &m_app, &QCoreApplication::quit);
    window.Create();
    m_app.exec();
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
    const std::string png = ImagePng(dialog->grab().toImage());
    dialog->EndDialog(IDCANCEL);
    if (png.empty() || !WriteWholeFile(file.toStdString(), png)) {
        std::fprintf(stderr, "VorTool: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
