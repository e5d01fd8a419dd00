/*
 * Checks a separator's natural size with and without a title, and the cells it draws against a
 * window frame. No window owns these widgets, so the tests size, place and destroy them directly.
 */
#include "txt_separator.h"

#include <gtest/gtest.h>

#include "txt_gui.h"
#include "txt_io.h"
#include "txt_test_harness.h"

namespace
{

using txt_test::Row;

class SeparatorTest : public txt_test::DesktopTest
{
};

TEST_F(SeparatorTest, ATitleGivesTheNaturalWidth)
{
    txt_separator_t *separator = TXT_NewSeparator(nullptr);
    TXT_CalcWidgetSize(separator);
    EXPECT_EQ(separator->widget.w, 0u);
    EXPECT_EQ(separator->widget.h, 1u);
    TXT_SetSeparatorLabel(separator, "Title");
    TXT_CalcWidgetSize(separator);
    // The five letters and a blank on each side make 7.
    EXPECT_EQ(separator->widget.w, 7u);
    TXT_SetSeparatorLabel(separator, nullptr);
    EXPECT_EQ(separator->label, nullptr);
    TXT_DestroyWidget(separator);
}

TEST_F(SeparatorTest, TheRuleMeetsTheFrameTwoColumnsOut)
{
    txt_separator_t *untitled = TXT_NewSeparator(nullptr);
    txt_separator_t *titled = TXT_NewSeparator("Title");
    TXT_DrawWindowFrame(nullptr, 0, 0, 16, 4);
    for (txt_separator_t *separator : {untitled, titled})
    {
        // Columns 2 to 13 lie inside a frame whose sides are at 0 and 15, so the rule must reach
        // two columns beyond the widget each way.
        separator->widget.x = 2;
        separator->widget.w = 12;
    }
    untitled->widget.y = 1;
    titled->widget.y = 2;
    TXT_DrawWidget(untitled);
    TXT_DrawWidget(titled);
    EXPECT_EQ(Row(1, 0, 17), "├──────────────┤ \n");
    EXPECT_EQ(Row(2, 0, 17), "├─ Title ──────┤ \n");
    EXPECT_EQ(txt_test::Cell(3, 2)[1], TXT_COLOR_BRIGHT_GREEN);
    EXPECT_EQ(txt_test::Cell(1, 2)[1], TXT_COLOR_BRIGHT_CYAN);
    TXT_DestroyWidget(untitled);
    TXT_DestroyWidget(titled);
}

} // namespace
