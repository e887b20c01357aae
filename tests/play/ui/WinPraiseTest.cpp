/*
 * Checks which title term a finished run earns from its undos, its time against an unbroken hold,
 * and the flag for a first completion.
 */
#include "play/ui/WinPraise.h"

#include <gtest/gtest.h>

namespace {

using Controller::LevelRun;

TEST(WinPraiseTest, TheTitleSaysHowTheLevelWent) {
    // 550 outline dots and 800 fill dots in 3 regions: an unbroken hold takes about 14 s.
    LevelRun base;
    base.outlineDots = 550;
    base.fillDots = 800;
    base.regions = 3;
    const double hold = UI_Panel::HoldSeconds(base);
    ASSERT_NEAR(hold, 550 / 110.0 + 800 / 160.0 + 4.5, 1e-9);
    struct Case {
        int undos;
        double seconds;
        bool first;
        const char* term;
    };
    // The hold is 5 + 5 + 4.5 = 14.5 s. With one undo, 14.5 * 1.5 + 2.9 = 24.65 s still counts as
    // fast and 24.85 s does not, so the limit lies between them.
    const Case cases[] = {
        {0, hold, true, "WIN_PRAISE_PERFECT"},     {0, hold * 4, true, "WIN_PRAISE_FIRST_TRY"},
        {0, hold * 4, false, "WIN_PRAISE_CLEAN"},  {0, hold, false, "WIN_PRAISE_CLEAN"},
        {2, hold, true, "WIN_PRAISE_FAST"},        {1, hold * 1.5 + 2.9, false, "WIN_PRAISE_FAST"},
        {1, hold * 1.5 + 3.1, false, "WIN_TITLE"}, {3, hold * 4, true, "WIN_TITLE"},
    };
    for (const Case& c : cases) {
        LevelRun run = base;
        run.undos = c.undos;
        run.seconds = c.seconds;
        EXPECT_EQ(UI_Panel::WinPraise(run, c.first), c.term)
            << c.undos << " undos, " << c.seconds << " s, first " << c.first;
    }
}

}  // namespace
