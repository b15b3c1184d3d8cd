// The program itself: its screenshot command renders the windows without a display.
#include "settings/SettingsImage.h"
#include "testsupport/RunProgram.h"

#include "app/AllDialogs.h"
#include "app/ToolDlg.h"
#include "gui/Dialog.h"
#include "platform/Profile.h"

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Puts --screenshot and the target file before args, runs the program and loads what it wrote. A
// bad exit status is only an EXPECT, since ASSERT needs a void function, so the function still
// returns. If there is no readable picture, the result is a null QImage, which the caller has to
// catch.
QImage Screenshot(const ScratchDir& dir, std::vector<std::string> args, const char* name) {
    std::string file = dir / name;
    args.insert(args.begin(), {"--screenshot", file});
    ProgramResult result = RunProgram(BuiltProgram("app/VorTool"), args);
    EXPECT_EQ(result.status, 0) << result.err;
    return QImage(QString::fromStdString(file));
}

// Rough share of pixels that differ from the most common (background) colour.
double InkShare(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    int background = 0;
    for (auto& [colour, count] : counts)
        background = std::max(background, count);
    // For a 100 x 50 picture with 4500 pixels in the commonest colour this gives 1 - 4500/5000 =
    // 0.1. A single flat colour gives 0. A null image divides 0 by 0, and the NaN fails a
    // greater-than or less-than check instead of passing it.
    return 1.0 - static_cast<double>(background) / (image.width() * image.height());
}

} // namespace

TEST(ToolAppTest, ScreenshotsOfBothWindowsInBothLanguages) {
    ScratchDir dir;
    QImage english = Screenshot(dir, {}, "main-en.png");
    QImage chinese = Screenshot(dir, {"--lang", "zh_CN"}, "main-zh.png");
    QImage progress = Screenshot(dir, {"--dialog", "103"}, "progress.png");
    // The checks below compare sizes and pixels, so a missing picture ends the test here.
    ASSERT_FALSE(english.isNull());
    ASSERT_FALSE(chinese.isNull());
    ASSERT_FALSE(progress.isNull());
    // The whole window, as large as it is here.
    MemoryProfile profile;
    ScriptedPrompt prompt;
    // Built in the test's own process, this window supplies the expected size, so no pixel numbers
    // are written down.
    CToolDlg window(profile, prompt);
    EXPECT_EQ(english.size(), window.size());
    EXPECT_EQ(chinese.size(), window.size());
    EXPECT_GT(InkShare(english), 0.05);
    // Both pictures are held to the same size above, so a difference here lies in the pixels:
    // --lang changed what is drawn.
    EXPECT_NE(english, chinese);
    EXPECT_LT(progress.width(), english.width());
}

TEST(ToolAppTest, EveryRegisteredWindowRendersWhole) {
    ScratchDir dir;
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CSettingsImage image;
    // The ids come from the program's own registry, so a newly registered window is tested without
    // a change here.
    for (const RegisteredDialog& registered : AllDialogs().Dialogs()) {
        const std::string id = std::to_string(registered.Id());
        QImage shot = Screenshot(dir, {"--dialog", id}, (id + ".png").c_str());
        std::unique_ptr<CDialog> dialog = registered.make({profile, prompt, nullptr, image});
        EXPECT_EQ(shot.size(), dialog->size()) << id;
        // A blank window has a share of 0 and a null picture gives NaN; both fail this limit.
        EXPECT_GT(InkShare(shot), 0.01) << id;
    }
}

TEST(ToolAppTest, TheWindowsStartWithoutTheAudioChartsLibraries) {
    // Qt Charts and the OpenGL widgets it needs come with the audio test's report window
    // alone (Qt SVG may come with Qt's own image format plugins).
    ScratchDir dir;
    for (const char* id : {"102", "130"}) {
        SCOPED_TRACE(id);
        ProgramResult run =
            RunProgram(BuiltProgram("app/VorTool"),
                       {"--screenshot", dir / "shot.png", "--dialog", id}, {}, {"LD_DEBUG=files"});
        // Only the start of the output is shown on failure, because the loader's report on stderr
        // is long.
        ASSERT_EQ(run.status, 0) << run.err.substr(0, 2000);
        // LD_DEBUG=files makes the dynamic loader name each library as "file=<name>". Searching
        // for the start of the name leaves the version suffix out of the match.
        const auto loaded = [&](const std::string& library) {
            return run.err.find("file=" + library) != std::string::npos;
        };
        // This guards the checks below: with an empty report, each "not loaded" check would pass
        // without proving anything.
        EXPECT_TRUE(loaded("libQt6Widgets")) << "the loader's report is missing";
        for (const char* library :
             {"libQt6Charts", "libQt6OpenGLWidgets", "libvortool_audio_chart"})
            EXPECT_FALSE(loaded(library)) << library;
    }
}

TEST(ToolAppTest, HelpNamesEveryWindowItCanRender) {
    // Without a display or a platform chosen: the help text opens no window.
    ProgramResult result =
        RunProgram("/usr/bin/env", {"-u", "QT_QPA_PLATFORM", "-u", "DISPLAY", "-u",
                                    "WAYLAND_DISPLAY", BuiltProgram("app/VorTool"), "--help"});
    ASSERT_EQ(result.status, 0) << result.err;
    // simplified() turns each run of spaces and line breaks into one space, so the "id name" pairs
    // match however the help text is aligned or wrapped.
    QString help = QString::fromStdString(result.out).simplified();
    for (const RegisteredDialog& registered : AllDialogs().Dialogs())
        EXPECT_TRUE(
            help.contains(QStringLiteral("%1 %2").arg(registered.Id()).arg(registered.name)))
            << registered.name;
}

// VorTool run where no graphical session is: the answers need none, and the window says
// in one line what it needs instead of the window system's abort.
ProgramResult RunWithoutDisplay(const std::vector<std::string>& args) {
    // env removes each variable after -u and then becomes the program, so the exit status and
    // output are VorTool's own. The removal matters because the tests may themselves run with a
    // platform or display set.
    std::vector<std::string> words = {"-u",
                                      "QT_QPA_PLATFORM",
                                      "-u",
                                      "DISPLAY",
                                      "-u",
                                      "WAYLAND_DISPLAY",
                                      BuiltProgram("app/VorTool")};
    words.insert(words.end(), args.begin(), args.end());
    return RunProgram("/usr/bin/env", words);
}

TEST(ToolAppTest, WithoutADisplayTheOptionsAnswerAndTheWindowSaysWhatItNeeds) {
    ProgramResult run = RunWithoutDisplay({"--version"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "VorTool " VORTOOL_TEST_VERSION "\n");

    // One case each for an unknown option, an option without its value and a stray word. These
    // usage errors exit with 2, while a missing display exits with 1.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--no-such-option"}, {"--lang"}, {"extra"}}) {
        run = RunWithoutDisplay(args);
        EXPECT_EQ(run.status, 2) << args[0] << run.err;
        EXPECT_TRUE(run.err.starts_with("VorTool: ")) << run.err;
        // Exactly one newline means one line of message and no usage text or Qt output around it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }

    // With no arguments the program goes on to open its main window, which is the step that needs
    // a display.
    run = RunWithoutDisplay({});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("graphical session"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("xvfb-run"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("reinstall"), std::string::npos) << run.err;
}

TEST(ToolAppTest, ADisplayThatCannotBeOpenedGetsTheSameOneLine) {
    // Nothing listens for display 4242 here: no X server has its socket.
    if (std::filesystem::exists("/tmp/.X11-unix/X4242"))
        GTEST_SKIP() << "an X server runs as display :4242";
    ScratchDir dir;
    // DISPLAY is set here, unlike in RunWithoutDisplay, so the program has a display to try and
    // the failure comes from connecting to it. The profile is kept in the scratch directory.
    const ProgramResult run = RunProgram(
        "/usr/bin/env", {"-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", "DISPLAY=:4242",
                         BuiltProgram("app/VorTool"), "--profile", dir / "VorTool.ini"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.starts_with("VorTool: its window needs a graphical session")) << run.err;
    EXPECT_NE(run.err.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("xvfb-run"), std::string::npos) << run.err;
}

TEST(ToolAppTest, UnknownLanguageOrWindowIsAUsageError) {
    ScratchDir dir;
    EXPECT_EQ(RunProgram(BuiltProgram("app/VorTool"),
                         {"--screenshot", dir / "x.png", "--lang", "klingon"})
                  .status,
              2);
    EXPECT_EQ(
        RunProgram(BuiltProgram("app/VorTool"), {"--screenshot", dir / "x.png", "--dialog", "7"})
            .status,
        2);
}

TEST(ToolAppTest, AScreenshotThatCannotBeWrittenSaysSo) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "folder");
    // Two ways to fail: the parent directory does not exist, or the target name is already a
    // directory.
    for (const std::string& file : {dir / "missing/x.png", dir / "folder"}) {
        SCOPED_TRACE(file);
        ProgramResult run = RunProgram(BuiltProgram("app/VorTool"), {"--screenshot", file});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.ends_with("VorTool: cannot write " + file + "\n")) << run.err;
        // Nothing left beside the folder: no staging file, no partial picture.
        const std::filesystem::directory_iterator entries(dir / "");
        // The one entry allowed is "folder" itself, in a directory that was empty before.
        EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
    }
}

TEST(ToolAppTest, ANamedProfileFileIsCreatedOwnerOnly) {
    ScratchDir dir;
    std::string profile = dir / "VorTool.ini";
    std::string shot = dir / "shot.png";
    ProgramResult result =
        RunProgram(BuiltProgram("app/VorTool"), {"--screenshot", shot, "--profile", profile});
    ASSERT_EQ(result.status, 0) << result.err;
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::exists(profile));
    // The mask keeps the nine read, write and execute bits. They must equal 0600, so neither the
    // group nor others have any access, and the owner has no execute bit.
    EXPECT_EQ(fs::status(profile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ToolAppTest, HelpNeedsNoDisplay) {
    // As on a machine without a desktop: no display, no platform chosen.
    for (const char* option : {"--help", "-h"}) {
        // env drops the variables for this run only; the test's own environment stays as it is.
        ProgramResult result =
            RunProgram("/usr/bin/env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u",
                                        "QT_QPA_PLATFORM", BuiltProgram("app/VorTool"), option});
        EXPECT_EQ(result.status, 0) << option << ": " << result.err;
        EXPECT_NE(result.out.find("--screenshot"), std::string::npos) << option;
    }
}
