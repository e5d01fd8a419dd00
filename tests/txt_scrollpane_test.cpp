#include "txt_scrollpane.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "txt_button.h"
#include "txt_desktop.h"
#include "txt_label.h"
#include "txt_main.h"
#include "txt_table.h"
#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Area;
using txt_test::ExpectGolden;
using txt_test::Log;
using txt_test::OpenWindowWith;
using txt_test::PressKey;
using txt_test::Row;
using txt_test::ScreenDump;

// A column of rows rows: buttons "Row 0", "Row 1" and so on, and labels
// from row first_label on.
txt_table_t *RowsTable(int rows, int first_label)
{
    txt_table_t *table = TXT_NewTable(1);
    for (int i = 0; i < rows; ++i)
    {
        const std::string text = "Row " + std::to_string(i);
        TXT_AddWidget(table, i < first_label ? static_cast<void *>(TXT_NewButton(text.c_str()))
                                             : static_cast<void *>(TXT_NewLabel(text.c_str())));
    }
    return table;
}

txt_table_t *ButtonRows(int rows)
{
    return RowsTable(rows, rows);
}

class ScrollPaneTest : public txt_test::DesktopTest
{
  protected:
    // The pane in a window of its own: its viewport starts at (2, 2).
    txt_scrollpane_t *OpenPane(int w, int h, txt_table_t *child)
    {
        pane = TXT_NewScrollPane(w, h, child);
        window = OpenWindowWith({pane});
        return pane;
    }

    // Presses the key n times, each dispatched on its own.
    void Press(SDL_Scancode key, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            PressKey(key);
        }
    }

    // The text of the selected button.
    std::string Selected()
    {
        txt_widget_t *selected = TXT_GetSelectedWidget(pane->child);
        return reinterpret_cast<txt_button_t *>(selected)->label;
    }

    txt_scrollpane_t *pane = nullptr;
    txt_window_t *window = nullptr;
    Log log;
    // names of probes, which point into them: kept until the tear-down has
    // closed the windows (a closing window tells its probes of the focus)
    std::vector<std::string> probe_names;
};

TEST_F(ScrollPaneTest, AChildThatFitsNeedsNoBars)
{
    OpenPane(20, 5, ButtonRows(3));

    EXPECT_EQ(pane->widget.w, 20u);
    EXPECT_EQ(pane->widget.h, 5u);
    // the child fills the viewport
    EXPECT_EQ(pane->child->w, 20u);
    EXPECT_EQ(pane->child->h, 5u);
    pane->x = 3;
    pane->y = 5;
    TXT_DrawDesktop();
    EXPECT_EQ(pane->x, 0);
    EXPECT_EQ(pane->y, 0);
    // the viewport's 20 columns, the window's margin and its frame
    EXPECT_EQ(Row(2, 2, 22), "Row 0" + std::string(16, ' ') + "│\n");
}

TEST_F(ScrollPaneTest, ThePaneShowsBothBars)
{
    txt_table_t *table = TXT_NewTable(2);
    for (int i = 0; i < 10; ++i)
    {
        const std::string text = "Wide button number " + std::to_string(i);
        TXT_AddWidgets(table, TXT_NewButton(text.c_str()), TXT_NewLabel(" and more"), nullptr);
    }
    OpenPane(16, 6, table);
    pane->x = 4;
    pane->y = 2;
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{0, 1, 22, 10}, true));
}

TEST_F(ScrollPaneTest, MovingTheSelectionBelowTheViewScrollsItToTheLastRow)
{
    OpenPane(20, 13, ButtonRows(30));

    Press(SDL_SCANCODE_DOWN, 12);
    EXPECT_EQ(pane->y, 0);
    PressKey(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Selected(), "Row 13");
    EXPECT_EQ(pane->y, 1);
    TXT_DrawDesktop();
    EXPECT_EQ(Row(14, 2, 6), "Row 13\n");

    Press(SDL_SCANCODE_UP, 2);
    EXPECT_EQ(pane->y, 1);
    PressKey(SDL_SCANCODE_UP);
    EXPECT_EQ(Selected(), "Row 10");
    EXPECT_EQ(pane->y, 1);
    Press(SDL_SCANCODE_UP, 9);
    EXPECT_EQ(Selected(), "Row 1");
    EXPECT_EQ(pane->y, 1);
    PressKey(SDL_SCANCODE_UP);
    EXPECT_EQ(pane->y, 0);
}

TEST_F(ScrollPaneTest, KeysBetweenTwoDrawingsEachMoveTheViewOnce)
{
    OpenPane(20, 13, ButtonRows(30));

    Press(SDL_SCANCODE_DOWN, 12);
    for (int i = 0; i < 3; ++i)
    {
        txt_test::PushKey(SDL_SCANCODE_DOWN);
    }
    txt_test::DispatchAll();
    EXPECT_EQ(Selected(), "Row 15");
    EXPECT_EQ(pane->y, 3);
}

TEST_F(ScrollPaneTest, PastTheLastSelectableRowDownScrollsTheRestIntoView)
{
    OpenPane(20, 13, RowsTable(30, 27));

    Press(SDL_SCANCODE_DOWN, 30);
    EXPECT_EQ(Selected(), "Row 26");
    EXPECT_EQ(pane->y, 17);
    EXPECT_EQ(TXT_WidgetKeyPress(pane, KEY_DOWNARROW), 0);
    TXT_DrawDesktop();
    EXPECT_EQ(Row(14, 2, 6), "Row 29\n");

    // up again: the selection first, then the view
    Press(SDL_SCANCODE_UP, 26);
    EXPECT_EQ(Selected(), "Row 0");
    EXPECT_EQ(pane->y, 0);
    EXPECT_EQ(TXT_WidgetKeyPress(pane, KEY_UPARROW), 0);
}

TEST_F(ScrollPaneTest, PageDownMovesTheSelectionAViewportLessOneRow)
{
    OpenPane(20, 13, ButtonRows(30));

    const struct
    {
        const char *selected;
        int y;
    } pages[] = {{"Row 12", 0}, {"Row 24", 12}, {"Row 29", 17}, {"Row 29", 17}};
    for (const auto &page : pages)
    {
        PressKey(SDL_SCANCODE_PAGEDOWN);
        EXPECT_EQ(Selected(), page.selected);
        EXPECT_EQ(pane->y, page.y) << page.selected;
    }
    EXPECT_EQ(TXT_WidgetKeyPress(pane, KEY_PGDN), 0);
    PressKey(SDL_SCANCODE_PAGEUP);
    EXPECT_EQ(Selected(), "Row 17");
    EXPECT_EQ(pane->y, 17);
    PressKey(SDL_SCANCODE_PAGEUP);
    EXPECT_EQ(Selected(), "Row 5");
    EXPECT_EQ(pane->y, 5);
}

TEST_F(ScrollPaneTest, HomeAndEndBringTheirRowIntoView)
{
    OpenPane(20, 13, RowsTable(30, 28));

    PressKey(SDL_SCANCODE_END);
    EXPECT_EQ(Selected(), "Row 27");
    EXPECT_EQ(pane->y, 15);
    PressKey(SDL_SCANCODE_HOME);
    EXPECT_EQ(Selected(), "Row 0");
    EXPECT_EQ(pane->y, 0);
}

TEST_F(ScrollPaneTest, WithNothingToSelectThePagesScrollTheView)
{
    OpenPane(20, 13, RowsTable(40, 0));

    for (int y : {13, 26, 27})
    {
        PressKey(SDL_SCANCODE_PAGEDOWN);
        EXPECT_EQ(pane->y, y);
    }
    EXPECT_EQ(TXT_WidgetKeyPress(pane, KEY_PGDN), 0);
    PressKey(SDL_SCANCODE_UP);
    EXPECT_EQ(pane->y, 26);
    PressKey(SDL_SCANCODE_PAGEUP);
    EXPECT_EQ(pane->y, 13);
    Press(SDL_SCANCODE_PAGEUP, 2);
    EXPECT_EQ(pane->y, 0);
}

TEST_F(ScrollPaneTest, LeftAndRightScrollAWideChildOneColumnAtATime)
{
    OpenPane(20, 1, TXT_MakeTable(1, TXT_NewLabel(std::string(30, 'x').c_str()), nullptr));

    Press(SDL_SCANCODE_RIGHT, 3);
    EXPECT_EQ(pane->x, 3);
    PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(pane->x, 2);
    Press(SDL_SCANCODE_RIGHT, 8);
    EXPECT_EQ(pane->x, 10);
    EXPECT_EQ(TXT_WidgetKeyPress(pane, KEY_RIGHTARROW), 0);
    Press(SDL_SCANCODE_LEFT, 10);
    EXPECT_EQ(pane->x, 0);
    EXPECT_EQ(TXT_WidgetKeyPress(pane, KEY_LEFTARROW), 0);
}

TEST_F(ScrollPaneTest, TheViewFollowsTheSelectionSideways)
{
    txt_button_t *wide = TXT_NewButton(std::string(25, 'w').c_str());
    txt_button_t *right = TXT_NewButton("Right");
    OpenPane(20, 1, TXT_NewHorizBox(wide, right, nullptr));

    // Right's last column, 30, comes to the viewport's last
    PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Selected(), "Right");
    EXPECT_EQ(pane->x, 10);
    TXT_DrawDesktop();
    EXPECT_EQ(Row(2, 17, 5), "Right\n");
    EXPECT_EQ(TXT_WidgetKeyPress(pane, KEY_RIGHTARROW), 0);
    // and the wide button's first column to the first
    PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(Selected(), std::string(25, 'w'));
    EXPECT_EQ(pane->x, 0);
}

TEST_F(ScrollPaneTest, TheWheelScrollsTheVerticalBarElseTheHorizontalOne)
{
    const struct
    {
        int w, h;
        txt_table_t *child;
        int x, y;
    } cases[] = {
        {20, 3, TXT_MakeTable(1, TXT_NewLabel(std::string(40, 'x').c_str()), nullptr), 3, 0},
        {20, 3, ButtonRows(10), 0, 3},
        {20, 3, ButtonRows(2), 0, 0},
    };
    for (const auto &c : cases)
    {
        OpenPane(c.w, c.h, c.child);
        txt_test::MoveMouseToCell(4, 3);
        txt_test::PushWheel(0, -1);
        txt_test::DispatchAll();
        EXPECT_EQ(pane->x, c.x);
        EXPECT_EQ(pane->y, c.y);
        TXT_CloseWindow(window);
    }
}

TEST_F(ScrollPaneTest, ClicksOnTheVerticalBar)
{
    OpenPane(20, 13, ButtonRows(30));

    // the bar lies in column 22, rows 2 to 14: arrows, then a track of 11
    txt_test::ClickCell(22, 2);
    EXPECT_EQ(pane->y, -1);
    TXT_DrawDesktop();
    EXPECT_EQ(pane->y, 0);

    const struct
    {
        int row, y;
    } cases[] = {{13, 17}, {14, 18}, {3, 0}, {8, 9}, {2, 8}};
    for (const auto &c : cases)
    {
        txt_test::ClickCell(22, c.row, SDL_BUTTON_RIGHT);
        EXPECT_EQ(pane->y, c.y) << c.row;
        TXT_DrawDesktop();
    }
}

TEST_F(ScrollPaneTest, ClicksOnTheHorizontalBarAndItsCorner)
{
    txt_table_t *table = TXT_NewTable(1);
    TXT_AddWidget(table, TXT_NewLabel(std::string(50, 'x').c_str()));
    TXT_AddWidget(table, ButtonRows(20));
    OpenPane(20, 10, table);

    // the bar lies in row 12, columns 2 to 21; the corner is (22, 12)
    const struct
    {
        int column, x;
    } cases[] = {{21, 1}, {2, 0}, {20, 30}, {3, 0}, {22, 30}};
    for (const auto &c : cases)
    {
        txt_test::ClickCell(c.column, 12);
        TXT_DrawDesktop();
        EXPECT_EQ(pane->x, c.x) << c.column;
    }
}

TEST_F(ScrollPaneTest, APressOnATrackOfOneCellKeepsTheOffset)
{
    OpenPane(20, 3, ButtonRows(10));

    pane->y = 4;
    TXT_DrawDesktop();
    txt_test::ClickCell(22, 3);
    EXPECT_EQ(pane->y, 4);
}

TEST_F(ScrollPaneTest, OnlyPressesOnTheViewportReachTheChild)
{
    txt_table_t *table = TXT_NewTable(2);
    TXT_AddWidgets(table, txt_test::NewProbe("seen", &log, {}, 10),
                   txt_test::NewProbe("hidden", &log, {}, 10), nullptr);
    pane = TXT_NewScrollPane(10, 1, table);
    // a wider widget widens the pane's cell beyond its viewport and bar
    window = OpenWindowWith({pane, TXT_NewLabel(std::string(30, '-').c_str())});

    txt_test::ClickCell(5, 2);
    txt_test::ClickCell(15, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "seen mouse 256"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hidden mouse 256"), 0);
}

TEST_F(ScrollPaneTest, AViewportOfNoWidthFollowsTheChild)
{
    txt_label_t *label = TXT_NewLabel("short");
    txt_scrollpane_t *scrollpane = TXT_NewScrollPane(0, 3, TXT_MakeTable(1, label, nullptr));

    TXT_CalcWidgetSize(scrollpane);
    EXPECT_EQ(scrollpane->w, 5);
    TXT_SetLabel(label, "a much longer text");
    TXT_CalcWidgetSize(scrollpane);
    EXPECT_EQ(scrollpane->w, 18);
    EXPECT_EQ(scrollpane->widget.w, 18u);
    EXPECT_EQ(scrollpane->widget.h, 3u);
    TXT_DestroyWidget(scrollpane);
}

TEST_F(ScrollPaneTest, AChildOfThousandsOfRows)
{
    OpenPane(20, 13, ButtonRows(5000));

    Press(SDL_SCANCODE_PAGEDOWN, 3);
    EXPECT_EQ(Selected(), "Row 36");
    pane->y = 1000000;
    TXT_DrawDesktop();
    EXPECT_EQ(pane->y, 5000 - 13);
    txt_test::ClickCell(22, 13);
    TXT_DrawDesktop();
    EXPECT_EQ(pane->y, 5000 - 13);
    EXPECT_EQ(Row(14, 2, 8), "Row 4999\n");
}

// A column of n selectable probes named "P0", "P1" and so on, into names.
class ProbeRows
{
  public:
    ProbeRows(int n, Log *log, std::vector<std::string> *names)
    {
        table = TXT_NewTable(1);
        for (int i = 0; i < n; ++i)
        {
            names->push_back("P" + std::to_string(i));
        }
        for (const std::string &name : *names)
        {
            probes.push_back(txt_test::NewProbe(name.c_str(), log));
            TXT_AddWidget(table, probes.back());
        }
    }

    std::vector<txt_test::probe_t *> probes;
    txt_table_t *table;
};

TEST_F(ScrollPaneTest, ALongChildLaysOutAndDrawsOnlyTheRowsInView)
{
    ProbeRows rows(1000, &log, &probe_names);
    OpenPane(20, 5, rows.table);
    TXT_DrawDesktop();

    // P0 lies on the viewport's first row, (2, 2)
    for (int i = 0; i < 1000; ++i)
    {
        const txt_test::probe_t *probe = rows.probes[i];
        EXPECT_EQ(probe->drawn > 0, i < 5) << probe->name;
        EXPECT_EQ(probe->measured, 1) << probe->name;
        EXPECT_EQ(probe->widget.y < 0, i >= 5) << probe->name;
    }
    Press(SDL_SCANCODE_PAGEDOWN, 2);
    const int p0_drawn = rows.probes[0]->drawn, p8_drawn = rows.probes[8]->drawn;
    TXT_DrawDesktop();
    EXPECT_EQ(Row(6, 2, 2), "P8\n");
    EXPECT_EQ(rows.probes[8]->widget.y, 6);
    EXPECT_LT(rows.probes[0]->widget.y, 0);
    EXPECT_EQ(rows.probes[0]->drawn, p0_drawn);
    EXPECT_EQ(rows.probes[8]->drawn, p8_drawn + 1);
    EXPECT_EQ(rows.probes[999]->measured, 1);
}

TEST_F(ScrollPaneTest, AClickHitsTheRowShownThereAfterTheViewMoved)
{
    ProbeRows rows(100, &log, &probe_names);
    OpenPane(20, 5, rows.table);
    Press(SDL_SCANCODE_PAGEDOWN, 3);
    TXT_DrawDesktop();
    const std::string shown = Row(2, 2, 3);

    log.clear();
    txt_test::ClickCell(3, 2);
    ASSERT_EQ(std::count(log.begin(), log.end(), shown.substr(0, shown.find(' ')) + " mouse 256"),
              1)
        << shown;
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string &entry)
                            { return entry.find("mouse") != std::string::npos; }),
              1);
}

} // namespace
