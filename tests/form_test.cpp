#include "form.h"

#include <gtest/gtest.h>

#include "txt_test_harness.h"

namespace
{

using txt_test::ExpectGolden;
using txt_test::ScreenDump;

class FormTest : public txt_test::DesktopTest
{
  protected:
    int value_ = 42;
    int flag_ = 1;
};

// Captions line up in the first column, spans and sections take the whole
// width, and the Test action sits in the centre.
TEST_F(FormTest, AFormOfRowsSpansAndSections)
{
    txt_window_t *window = TXT_NewWindow("Form");
    txt_table_t *table = &window->table;

    TXT_SetTableColumns(window, 2);
    AddFormRow(table, "Value", &TXT_NewIntInputBox(&value_, 4)->widget);
    AddFormRow(table, "A longer caption", &TXT_NewLabel("text")->widget);
    AddFormSection(table, "Section");
    AddFormSpan(table, &TXT_NewCheckBox("A check box across both columns", &flag_)->widget);
    AddFormRow(table, "Last", &TXT_NewLabel("row")->widget);
    AddTestAction(window);

    TXT_DrawDesktop();
    ExpectGolden(ScreenDump({20, 7, 40, 11}));
}

// A caption as wide as its column still has a space before its control.
TEST_F(FormTest, ACaptionNeverTouchesItsControl)
{
    txt_window_t *window = TXT_NewWindow(nullptr);

    TXT_SetTableColumns(window, 2);
    TXT_SetColumnWidths(window, 5, 4);
    AddFormRow(&window->table, "Speed", &TXT_NewIntInputBox(&value_, 3)->widget);

    TXT_DrawDesktop();
    EXPECT_NE(ScreenDump().find("Speed 42"), std::string::npos) << ScreenDump();
}

// Test goes between Close and Select, which stays on the right.
TEST_F(FormTest, TheTestActionIsInTheCentreOfTheBar)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    AddTestAction(window);

    TXT_DrawDesktop();
    const int bar = window->window_y + static_cast<int>(window->window_h) - 2;
    EXPECT_EQ(txt_test::Row(bar, window->window_x, static_cast<int>(window->window_w)),
              "\u2502 ESC=Close  T=Test  ENTER=Select \u2502\n");
}

} // namespace
