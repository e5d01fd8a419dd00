/*
 * Checks that a strut only takes up space: it has the size it was made with, cannot be selected,
 * uses none of the keys tried and draws nothing.
 */
#include "txt_strut.h"

#include <gtest/gtest.h>

#include "txt_main.h"
#include "txt_test_harness.h"

namespace
{

class StrutTest : public txt_test::DesktopTest
{
};

TEST_F(StrutTest, TakesItsSizeAndNothingElse)
{
    txt_strut_t *strut = TXT_NewStrut(7, 3);
    TXT_CalcWidgetSize(strut);
    EXPECT_EQ(strut->widget.w, 7u);
    EXPECT_EQ(strut->widget.h, 3u);
    EXPECT_EQ(TXT_SelectableWidget(strut), 0);
    for (int key : {KEY_ENTER, int{' '}, KEY_TAB, KEY_DOWNARROW})
    {
        EXPECT_EQ(TXT_WidgetKeyPress(strut, key), 0);
    }
    // Attributes are included, so a change of colour alone would show.
    const std::string before = txt_test::ScreenDump({}, true);
    TXT_DrawWidget(strut);
    EXPECT_EQ(txt_test::ScreenDump({}, true), before);
    TXT_DestroyWidget(strut);
}

} // namespace
