// The IVR batch: 24 prompts to G.723.1 headers, the options it leaves to the dialog, and the
// prompts that are missing.
#include "convert/IvrBatch.h"
#include "audio/AudioFileConvert.h"
#include "convert/ConvertButtons.h"
#include "convert/tests/ConverterTestSupport.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A scratch build folder that WriteIvrTree fills with the prompts, together with the path of each
// prompt and of the header made from it.
struct BuildTree {
    ScratchDir dir;
    // Joining with an empty path leaves a separator at the end, so a file name can be appended
    // directly, as in root + "encode.tmp". The member must stay below dir, because members are
    // initialised in the order of declaration and this one reads dir.
    std::string root = (dir.Path() / "").string();

    BuildTree() { WriteIvrTree(root); }
    std::string Prompt(std::string_view name) const { return IvrPromptPath(root, name); }
    std::string Header(std::string_view name) const { return IvrHeaderPath(root, name); }
};

std::string Upper(std::string_view name) {
    std::string upper(name);
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF. Digits pass through unchanged: "hundred" gives "HUNDRED" and "3" stays "3".
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The frames the encoder makes of a prompt with the IVR codec.
std::string IvrFrames(const BuildTree& tree, std::string_view name) {
    // The reference starts from fresh options, so it does not depend on what a batch left in the
    // options of the calling test.
    AudioCodecOptions ivr;
    UseIvrCodec(ivr);
    ScriptedPrompt prompt;
    const std::string frames = tree.dir / "frames.dat";
    // A fatal ASSERT returns without a value and would not compile in a function that returns a
    // string, hence EXPECT here.
    EXPECT_TRUE(EncodeAudioFile(frames, tree.Prompt(name), ivr, prompt));
    return FileText(frames);
}

TEST(BatchIvr, EveryPromptBecomesAHeaderOfItsG7231Frames) {
    BuildTree tree;
    AudioCodecOptions options; // the profile's: pass-through, VAD on
    // Switched on beforehand so that the check for false below proves that the batch itself turned
    // it off.
    options.vad = true;
    ScriptedPrompt prompt;
    ASSERT_TRUE(BatchIvr(tree.root, options, prompt));
    // The streamed text is evaluated only when the check fails, so element 0 is not read from an
    // empty list.
    EXPECT_TRUE(prompt.Messages().empty()) << prompt.Messages()[0].text;
    EXPECT_EQ(options.codecType, 6);
    EXPECT_TRUE(options.noAcm);
    EXPECT_TRUE(options.highRate);
    EXPECT_FALSE(options.vad);

    ASSERT_EQ(IvrPromptNames().size(), 24u);
    for (std::string_view name : IvrPromptNames()) {
        SCOPED_TRACE(std::string(name));
        const std::string header = FileText(tree.Header(name));
        const std::string frames = IvrFrames(tree, name);
        ASSERT_EQ(frames.size(), 96u);
        // Only the start of the header is compared here, which for "hundred" begins with
        // DATA_HUNDRED_SIZE and a tab before 96. The array contents are checked by compiling a
        // header in the next test.
        EXPECT_TRUE(header.starts_with("#define DATA_" + Upper(name) + "_SIZE\t96\r\n" +
                                       "#ifdef __LOAD_SDRAM\r\nstatic CCHAR _cData_" + Upper(name) +
                                       "[DATA_" + Upper(name) + "_SIZE] = {\r\n"))
            << header.substr(0, 200);
    }
    EXPECT_TRUE(FileExists(tree.root + "encode.tmp"));
}

TEST(BatchIvr, AHeaderCompilesToThePromptsFrames) {
    if (!HaveGcc())
        GTEST_SKIP() << "gcc not found";
    BuildTree tree;
    AudioCodecOptions options;
    ScriptedPrompt prompt;
    ASSERT_TRUE(BatchIvr(tree.root, options, prompt));
    std::string output, error;
    // The header uses CCHAR without defining it and opens its array under __LOAD_SDRAM, so the
    // test program must define both before the include. The include path is relative to the
    // scratch folder.
    ASSERT_TRUE(CompileAndRun(tree.dir,
                              ArrayPrinter("#define CCHAR unsigned char\n#define __LOAD_SDRAM\n"
                                           "#include \"inc/ivr/pt/hundred.h\"",
                                           "_cData_HUNDRED", "DATA_HUNDRED_SIZE"),
                              output, error))
        << error;
    EXPECT_EQ(output, HexOf(IvrFrames(tree, "hundred")) + " 96\n");
}

TEST(BatchIvr, MissingPromptsAreNamedAtTheEndAndGetNoHeader) {
    BuildTree tree;
    fs::remove(tree.Prompt("3"));
    fs::remove(tree.Prompt("dot"));
    ScriptedPrompt prompt;
    AudioCodecOptions options;
    EXPECT_FALSE(BatchIvr(tree.root, options, prompt));
    // One message lists both paths in batch order, one per line and with no newline after the
    // last. A message for each missing prompt would fail this comparison.
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{"Prompt files not found:\n" + tree.Prompt("3") + "\n" +
                                       tree.Prompt("dot")});
    EXPECT_FALSE(FileExists(tree.Header("3")));
    EXPECT_FALSE(FileExists(tree.Header("dot")));
    // The prompts after a missing one still run: "4" follows "3", "number" follows "dot".
    EXPECT_EQ(FileText(tree.Header("4")).find("DATA_4_SIZE\t96"), 8u);
    // Position 8 is the length of "#define ", so the match also shows that the header begins with
    // its size line.
    EXPECT_EQ(FileText(tree.Header("number")).find("DATA_NUMBER_SIZE\t96"), 8u);
    EXPECT_TRUE(FileExists(tree.Header("two")));
}

TEST(BatchIvr, AHeaderFolderThatTakesNoFileStopsTheBatchOnce) {
    BuildTree tree;
    // With the folder gone no header can be created. A single message shows that the batch gives
    // up at the first failure and does not repeat it for all 24 prompts.
    fs::remove_all(tree.dir.Path() / "inc");
    ScriptedPrompt prompt;
    AudioCodecOptions options;
    EXPECT_FALSE(BatchIvr(tree.root, options, prompt));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not create dest file"});
}

TEST(BatchIvr, TheDialogsLaterAudioEncodeUsesTheIvrCodec) {
    BuildTree tree;
    MemoryProfile profile;
    // These values differ from what the batch sets, so the later encode can match the IVR frames
    // only if it uses the options changed in the session.
    profile.WriteProfileInt("Audio", "CodecType", 1); // A-law in the profile
    profile.WriteProfileInt("UdpAudio", "UseVAD", 1);
    profile.WriteProfileInt("UdpAudio", "UseHighRate", 0);
    profile.WriteProfileInt("UdpAudio", "NoAcm", 0);
    ConvertSession session = ReadConvertSession(profile);
    SetBuildFolder(session, tree.root, profile);
    ScriptedPrompt prompt;
    // Both buttons must run on the same session, this one first: it leaves the IVR codec in the
    // session's audio options, and the encode below picks it up from there.
    ASSERT_TRUE(FindConvertButton(1124)->run(session, profile, prompt));

    // The queued names answer the file questions in order, first the source and then the
    // destination.
    prompt.QueueFile(tree.Prompt("ip"));
    prompt.QueueFile(tree.dir / "ip.dat");
    ASSERT_TRUE(FindConvertButton(1122)->run(session, profile, prompt));
    EXPECT_TRUE(FileText(tree.dir / "ip.dat") == IvrFrames(tree, "ip"));
    // A dialog opened afterwards reads the profile again.
    EXPECT_EQ(ReadConvertSession(profile).audio.codecType, 1);
}

} // namespace
