// Where programs find their shipped files: beside their installation, or in the build tree.
#include "platform/DataFiles.h"
#include "testsupport/RunProgram.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path kBuildTree = VORTOOL_BINARY_DIR;

// The file as the installation under prefix holds it.
fs::path InstalledFile(const fs::path& prefix, const char* name) {
    return prefix / VORTOOL_INSTALL_DATADIR / name;
}

} // namespace

TEST(DataFiles, AnInstalledProgramReadsTheShareFolderOfItsOwnInstallation) {
    // Several prefixes, so the answer has to come from the program's path and not from one fixed
    // folder.
    for (const fs::path prefix : {"/usr", "/opt/vortool", "/home/lab/.local"}) {
        EXPECT_EQ(ShippedDataFileFor(prefix / VORTOOL_INSTALL_BINDIR / "VorTool", "a.ini"),
                  InstalledFile(prefix, "a.ini"))
            << prefix;
    }
}

TEST(DataFiles, ModulesAreFoundInTheLibFolderOfTheInstallationOrOfTheBuildTree) {
    for (const fs::path prefix : {"/usr", "/opt/vortool"})
        EXPECT_EQ(ShippedModuleFor(prefix / VORTOOL_INSTALL_BINDIR / "vortool-cli", "m.so"),
                  prefix / VORTOOL_INSTALL_MODULEDIR / "m.so")
            << prefix;
    EXPECT_EQ(ShippedModuleFor(kBuildTree / "cli/vortool-cli", "m.so"),
              kBuildTree / "lib/vortool/m.so");
}

TEST(DataFiles, AProgramOfTheBuildTreeReadsTheBuildTreesShareFolder) {
    // The programs lie at different depths, and the last one looks like an installation of its
    // own; the build tree must win over its usr/bin.
    for (const char* program : {"app/VorTool", "tools/buildimg/buildimg", "stage/usr/bin/VorTool"})
        EXPECT_EQ(ShippedDataFileFor(kBuildTree / program, "a.ini"),
                  kBuildTree / "share/vortool/a.ini")
            << program;
}

TEST(DataFiles, AFolderNamedLikeTheBuildTreeIsNotInsideIt) {
    // Appended to the string, not as a subfolder: a comparison of the paths as text would take
    // this folder as inside the build tree, one folder by folder does not.
    const fs::path beside = kBuildTree.string() + "-other";
    EXPECT_EQ(ShippedDataFileFor(beside / VORTOOL_INSTALL_BINDIR / "vortool-cli", "a.ini"),
              InstalledFile(beside, "a.ini"));
}

TEST(DataFiles, ALinkToAProgramLeadsToTheInstallationOfTheProgram) {
    ScratchDir folder;
    const fs::path real = folder.Path() / "opt" / VORTOOL_INSTALL_BINDIR;
    fs::create_directories(real);
    // A plain text file will do as the program, since nothing runs it.
    std::ofstream(real / "buildimg") << "program";
    fs::create_directories(folder.Path() / "elsewhere/bin");
    fs::create_symlink(real / "buildimg", folder.Path() / "elsewhere/bin/buildimg");
    // The expected path is made canonical because the scratch folder may itself lie behind a link.
    EXPECT_EQ(ShippedDataFileFor(folder.Path() / "elsewhere/bin/buildimg", "a.ini"),
              InstalledFile(fs::weakly_canonical(folder.Path() / "opt"), "a.ini"));
}

TEST(DataFiles, TheRunningProgramIsFoundByItsOwnPathNotTheCurrentFolder) {
    ScratchDir folder;
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    const fs::path found = ShippedDataFile("a.ini");
    // The current folder belongs to the whole process, so it is put back before the check and
    // before the scratch folder goes.
    fs::current_path(before);
    EXPECT_EQ(found, kBuildTree / "share/vortool/a.ini");
}
