/*
 * Checks the answers and records of the scripted and console prompts, the nesting of the busy
 * cursor and the conversion of backslash names.
 */
#include "platform/Prompt.h"
#include "platform/NativePath.h"

#include <gtest/gtest.h>

TEST(ScriptedPrompt, RecordsBoxesAndGivesQueuedOrCautiousAnswers) {
    ScriptedPrompt prompt;
    prompt.QueueAnswer(IDYES);
    EXPECT_TRUE(prompt.AskYesNo("Are you sure about flash page?"));
    // The one queued answer is used up, so the cautious one applies: no here, IDCANCEL for the
    // MB_OKCANCEL box below.
    EXPECT_FALSE(prompt.AskYesNo("again?"));
    EXPECT_EQ(prompt.MessageBox("done"), IDOK);
    EXPECT_EQ(prompt.MessageBox("go on?", MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(prompt.Messages().size(), 4u);
    EXPECT_EQ(prompt.Messages()[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(prompt.MessageTexts()[2], "done");
}

TEST(ScriptedPrompt, BusyCursorNestsAndRestores) {
    ScriptedPrompt prompt;
    {
        BusyCursor outer(prompt);
        BusyCursor inner(prompt);
        EXPECT_EQ(prompt.BusyDepth(), 2);
    }
    EXPECT_EQ(prompt.BusyDepth(), 0);
    // The depth falls as the cursors end; the count of cursors begun does not.
    EXPECT_EQ(prompt.BusyCount(), 2);
}

TEST(ConsolePrompt, YesAnswersOnlyWhenConfigured) {
    ConsolePrompt prompt;
    // Capturing starts before the first box, as the question is printed whichever answer is given.
    testing::internal::CaptureStderr();
    EXPECT_EQ(prompt.MessageBox("question", MB_YESNO), IDNO);
    prompt.AnswerQuestionsYes(true);
    EXPECT_EQ(prompt.MessageBox("question", MB_YESNO), IDYES);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "question\nquestion\n");
}

TEST(NativePath, BackslashNamesBecomeNativeRelativePaths) {
    EXPECT_EQ(NativePath("page0\\page0.hex"), "page0/page0.hex");
    EXPECT_EQ(NativePath("inc\\version.h"), "inc/version.h");
    EXPECT_EQ(NativePath("plain.bin"), "plain.bin");
}
