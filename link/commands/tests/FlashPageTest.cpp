// Sector ranges of the flash chips and the check of a hex file's name against the page.
#include "link/commands/FlashPage.h"
#include "platform/Prompt.h"

#include <gtest/gtest.h>

TEST(FlashSectorRange, BootPagesSpanTheirSmallSectors) {
    struct Case {
        int type, page, first, end;
    };
    const Case cases[] = {
        {0, 0, 0, 4}, {0, 1, 4, 5},    {0, 5, 8, 9},    {0, 15, 18, 19}, {1, 3, 3, 7},
        {1, 2, 2, 3}, {1, 4, 4, 5},    {2, 7, 7, 8},    {2, 0, 0, 1},    {3, 7, 7, 11},
        {3, 6, 6, 7}, {4, 15, 15, 19}, {4, 14, 14, 15}, {4, 0, 0, 1},    {5, 9, 9, 10},
    };
    for (const Case& c : cases) {
        const SectorRange range = FlashSectorRange(c.type, c.page);
        EXPECT_EQ(range.first, c.first) << "type " << c.type << " page " << c.page;
        EXPECT_EQ(range.end, c.end) << "type " << c.type << " page " << c.page;
    }
}

TEST(ConfirmFlashPage, NameMustNameThePageOrTheUserMustAgree) {
    struct Case {
        const char* path;
        int type, page;
        bool asked;
    };
    const Case cases[] = {
        {"build/PAGE5.HEX", 4, 5, false},   // compared lower-cased
        {"main/page4.hex", 1, 2, false},    // AM29LV002T takes page 4's file for page 2
        {"main/page5_v2.hex", 1, 3, false}, // and page 5's for page 3
        {"page4.hex", 2, 2, true},          // other chips do not
        {"page5.hex", 1, 2, true},          {"page1.hex", 4, 11, true}, {"page11.hex", 4, 1, true},
        {"page3.hex/demo.hex", 4, 3, true}, // the folder does not count
        {"old_page0.hex", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        for (const int answer : {IDYES, IDNO}) {
            ScriptedPrompt prompt;
            prompt.QueueAnswer(answer);
            const bool confirmed = ConfirmFlashPage(c.path, c.type, c.page, prompt);
            EXPECT_EQ(confirmed, !c.asked || answer == IDYES);
            if (!c.asked) {
                EXPECT_TRUE(prompt.Messages().empty());
                continue;
            }
            ASSERT_EQ(prompt.Messages().size(), 1u);
            EXPECT_EQ(prompt.Messages()[0].text, "Are you sure about flash page?");
            EXPECT_EQ(prompt.Messages()[0].style, MB_YESNO | MB_ICONQUESTION);
        }
    }
}
