/*
 * Checks a layer of one run's values over a stored profile: reads fall through until the run
 * writes its own value, and only file names are passed down.
 */
#include "cli/OverlayProfile.h"

#include <gtest/gtest.h>

TEST(OverlayProfile, RunValuesShadowTheProfileAndOnlyFileNamesReachIt) {
    MemoryProfile base;
    base.WriteProfileInt("PFlash", "Page", 3);
    OverlayProfile run(base);
    EXPECT_EQ(run.GetProfileInt("PFlash", "Page", 1), 3);

    run.WriteProfileInt("PFlash", "Page", 7);
    run.WriteProfileString("PFlashUpdate", "SrcName", "/tmp/page7.hex");
    run.WriteProfileString("SaveSdram", "DstName", "/tmp/sdram.dat");

    EXPECT_EQ(run.GetProfileInt("PFlash", "Page", 1), 7);
    EXPECT_EQ(base.GetProfileInt("PFlash", "Page", 1), 3);
    EXPECT_EQ(base.GetProfileString("PFlashUpdate", "SrcName"), "/tmp/page7.hex");
    EXPECT_EQ(base.GetProfileString("SaveSdram", "DstName"), "/tmp/sdram.dat");
    // Page and the two file names; the run's 7 added nothing.
    EXPECT_EQ(base.Size(), 3u);
}
