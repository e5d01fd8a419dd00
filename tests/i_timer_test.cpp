#include "i_timer.h"

#include <gtest/gtest.h>

namespace
{

TEST(ITimer, CountsFromTheFirstCall)
{
    EXPECT_EQ(I_GetTimeMS(), 0);
    I_Sleep(50);
    int elapsed = I_GetTimeMS();
    // loose bounds: this checks the unit and the origin, not the scheduler
    EXPECT_GE(elapsed, 50);
    EXPECT_LT(elapsed, 5000);
}

} // namespace
