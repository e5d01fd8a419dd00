#include "txt_table.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "txt_button.h"
#include "txt_desktop.h"
#include "txt_label.h"
#include "txt_separator.h"
#include "txt_strut.h"
#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Log;
using txt_test::NewFixedProbe;
using txt_test::NewProbe;
using txt_test::probe_t;
using txt_test::ScreenDump;

class TableTest : public txt_test::DesktopTest
{
  protected:
    void TearDown() override
    {
        if (table != nullptr)
        {
            TXT_DestroyWidget(table);
        }
        txt_test::DesktopTest::TearDown();
    }

    // A table that the fixture destroys.
    txt_table_t *NewTable(int columns)
    {
        table = TXT_NewTable(columns);
        return table;
    }

    txt_table_t *table = nullptr;
    Log log;
};

// The cells row by row, rows separated by "|": a probe, label or button by
// its name or text, "s" a strut, "=" a separator, ">" and "v" the overflow
// markers, "." an empty cell.
std::string Cells(const txt_table_t *table)
{
    std::string s;
    for (int i = 0; i < table->num_widgets; ++i)
    {
        const txt_widget_t *cell = table->widgets[i];
        s += i == 0 ? "" : i % table->columns == 0 ? "|" : " ";
        if (cell == nullptr)
        {
            s += ".";
        }
        else if (cell == &txt_table_overflow_right)
        {
            s += ">";
        }
        else if (cell == &txt_table_overflow_down)
        {
            s += "v";
        }
        else if (cell->widget_class == &txt_strut_class)
        {
            s += "s";
        }
        else if (cell->widget_class == &txt_separator_class)
        {
            s += "=";
        }
        else if (cell->widget_class == &txt_label_class)
        {
            s += reinterpret_cast<const txt_label_t *>(cell)->label;
        }
        else if (cell->widget_class == &txt_button_class)
        {
            s += reinterpret_cast<const txt_button_t *>(cell)->label;
        }
        else if (cell->widget_class == &txt_test::probe_class)
        {
            s += reinterpret_cast<const probe_t *>(cell)->name;
        }
        else
        {
            s += "?";
        }
    }
    return s;
}

// Sizes and lays the table out at (x, y) with its natural size, or wider.
void Layout(txt_table_t *table, int x = 0, int y = 0, unsigned int w = 0)
{
    TXT_CalcWidgetSize(table);
    table->widget.x = x;
    table->widget.y = y;
    table->widget.w = std::max(table->widget.w, w);
    TXT_LayoutWidget(table);
}

// The column and row of the selected cell, as "x,y".
std::string Selected(const txt_table_t *table)
{
    return std::to_string(table->selected_x) + "," + std::to_string(table->selected_y);
}

TEST_F(TableTest, CellsFillRowsAfterTheStrutRow)
{
    const struct
    {
        int columns;
        std::vector<void *> widgets;
        std::string cells;
    } cases[] = {
        {2, {}, "s s"},
        {2, {TXT_NewLabel("A"), TXT_NewLabel("B"), TXT_NewLabel("C")}, "s s|A B|C"},
        {3, {TXT_NewLabel("A"), &txt_table_eol, TXT_NewLabel("B")}, "s s s|A > >|B"},
        {3, {&txt_table_eol, TXT_NewLabel("A"), &txt_table_eol, &txt_table_eol}, "s s s|A > >"},
        {3, {TXT_NewLabel("A"), &txt_table_empty, TXT_NewLabel("B")}, "s s s|A . B"},
        {3, {TXT_NewLabel("A"), TXT_NewSeparator("x")}, "s s s|A > >|= > >"},
        {3,
         {TXT_NewLabel("A"), TXT_NewSeparator("x"), TXT_NewSeparator("y"), TXT_NewLabel("B")},
         "s s s|A > >|= > >|B"},
    };
    for (const auto &c : cases)
    {
        txt_table_t *t = TXT_NewTable(c.columns);
        for (void *widget : c.widgets)
        {
            TXT_AddWidget(t, widget);
        }
        EXPECT_EQ(Cells(t), c.cells);
        TXT_DestroyWidget(t);
    }
}

TEST_F(TableTest, ConsecutiveSeparatorsCollapseIntoTheLast)
{
    NewTable(3);
    txt_separator_t *second = TXT_NewSeparator("second");

    TXT_AddWidgets(table, TXT_NewLabel("A"), TXT_NewSeparator("first"), second, nullptr);
    EXPECT_EQ(Cells(table), "s s s|A > >|= > >");
    EXPECT_EQ(table->widgets[6], &second->widget);
    EXPECT_EQ(second->widget.parent, &table->widget);
    // the first one is gone: the leak check of the sanitizer build sees it
}

TEST_F(TableTest, SpansGetTheWidthOfTheirColumns)
{
    NewTable(2);
    txt_label_t *c = TXT_NewLabel("C");
    txt_button_t *a = TXT_NewButton("AAAA");

    TXT_AddWidgets(table, a, TXT_NewButton("BB"), c, nullptr);
    Layout(table, 3, 4);
    // C is the last cell of an incomplete row: it spans the rest of it
    EXPECT_EQ(c->widget.w, 6u);
    EXPECT_EQ(a->widget.w, 4u);
    EXPECT_EQ(table->widget.w, 6u);
    EXPECT_EQ(table->widget.h, 2u);
    EXPECT_EQ(c->widget.x, 3);
    EXPECT_EQ(c->widget.y, 5);
}

TEST_F(TableTest, AWideSpanWidensItsFirstColumn)
{
    NewTable(2);
    txt_button_t *left = TXT_NewButton("abc");
    txt_button_t *right = TXT_NewButton("def");

    TXT_AddWidgets(table, TXT_NewLabel("0123456789"), &txt_table_overflow_right, left, right,
                   nullptr);
    Layout(table);
    // the buttons give 3 and 3; the label's shortfall of 4 goes to column 0
    EXPECT_EQ(right->widget.x - left->widget.x, 7);
    EXPECT_EQ(left->widget.w, 7u);
    EXPECT_EQ(right->widget.w, 3u);
    EXPECT_EQ(table->widget.w, 10u);
}

TEST_F(TableTest, ATallSpanHeightensItsFirstRow)
{
    NewTable(2);
    probe_t *tall = NewFixedProbe("tall", &log, 2, 3);
    probe_t *a = NewFixedProbe("a", &log, 2, 1);
    probe_t *b = NewFixedProbe("b", &log, 2, 1);

    TXT_AddWidgets(table, tall, a, &txt_table_overflow_down, b, nullptr);
    EXPECT_EQ(Cells(table), "s s|tall a|v b");
    Layout(table);
    // a and b give their rows 1 each; tall lacks 1, which goes to its first row
    EXPECT_EQ(tall->widget.h, 3u);
    EXPECT_EQ(a->widget.h, 2u);
    EXPECT_EQ(b->widget.y - a->widget.y, 2);
    EXPECT_EQ(table->widget.h, 3u);
}

TEST_F(TableTest, ASpanIsAsWideAsItsNarrowestRow)
{
    NewTable(3);
    probe_t *span = NewFixedProbe("span", &log, 1, 2);
    probe_t *x = NewFixedProbe("x", &log, 5, 1);

    TXT_AddWidgets(table, span, &txt_table_overflow_right, &txt_table_overflow_right,
                   &txt_table_overflow_down, &txt_table_overflow_right, x, nullptr);
    EXPECT_EQ(Cells(table), "s s s|span > >|v > x");
    Layout(table, 0, 0);
    // three columns in its own row, but x ends the run below after two; its
    // first row and column take what x's row and column do not give it
    EXPECT_EQ(span->widget.w, 1u);
    EXPECT_EQ(span->widget.h, 2u);
    EXPECT_EQ(x->widget.x, 1);
    EXPECT_EQ(x->widget.y, 1);
}

TEST_F(TableTest, ColumnWidthsAreMinimums)
{
    NewTable(3);
    txt_button_t *b = TXT_NewButton("b");
    txt_button_t *c = TXT_NewButton("wide button");

    TXT_SetColumnWidths(table, 5, 2, 4);
    TXT_AddWidgets(table, TXT_NewButton("a"), b, c, nullptr);
    Layout(table);
    EXPECT_EQ(b->widget.x, 5);
    EXPECT_EQ(c->widget.x, 7);
    EXPECT_EQ(table->widget.w, 18u);
}

TEST_F(TableTest, AlignmentPlacesWidgetsInTheirColumn)
{
    const struct
    {
        txt_horiz_align_t align;
        unsigned int table_w;
        int x;
        unsigned int w;
    } cases[] = {
        {TXT_HORIZ_LEFT, 30, 0, 30},
        {TXT_HORIZ_CENTER, 30, 9, 12},
        {TXT_HORIZ_RIGHT, 30, 18, 12},
        // given less than its width: 5 columns short, half of it rounded down
        {TXT_HORIZ_CENTER, 7, -3, 12},
        {TXT_HORIZ_RIGHT, 7, -5, 12},
    };
    for (const auto &c : cases)
    {
        txt_table_t *t = TXT_NewTable(1);
        txt_label_t *label = TXT_NewLabel("twelve chars");
        txt_separator_t *separator = TXT_NewSeparator("sep");
        TXT_SetWidgetAlign(label, c.align);
        TXT_SetWidgetAlign(separator, c.align);
        TXT_AddWidgets(t, label, separator, nullptr);
        TXT_CalcWidgetSize(t);
        t->widget.x = t->widget.y = 0;
        t->widget.w = c.table_w;
        TXT_LayoutWidget(t);
        EXPECT_EQ(label->widget.x, c.x) << c.align << " " << c.table_w;
        EXPECT_EQ(label->widget.w, c.w) << c.align << " " << c.table_w;
        // separators stay at the left edge, whatever their alignment
        EXPECT_EQ(separator->widget.x, 0) << c.align << " " << c.table_w;
        TXT_DestroyWidget(t);
    }
}

TEST_F(TableTest, AMultiColumnTableKeepsItsWidths)
{
    NewTable(2);
    txt_button_t *b = TXT_NewButton("b");

    TXT_AddWidgets(table, TXT_NewButton("a"), b, nullptr);
    Layout(table, 0, 0, 40);
    EXPECT_EQ(b->widget.x, 1);
    EXPECT_EQ(b->widget.w, 1u);
}

// ... but a separator, which has the row to itself, takes all of it: in a
// window widened by its actions it still meets the frame.
TEST_F(TableTest, ASeparatorTakesTheWholeWidthTheTableWasGiven)
{
    NewTable(2);
    txt_separator_t *separator = TXT_NewSeparator("S");

    TXT_AddWidgets(table, TXT_NewButton("a"), TXT_NewButton("b"), separator, nullptr);
    Layout(table, 0, 0, 40);
    EXPECT_EQ(separator->widget.x, 0);
    EXPECT_EQ(separator->widget.w, 40u);
}

// A 3-column table of probes; "-" is a cell with a fixed (not selectable)
// probe, any other name a selectable one. Rows are separated by "|".
txt_table_t *ProbeGrid(const std::vector<std::vector<const char *>> &rows, Log *log)
{
    txt_table_t *t = TXT_NewTable(3);
    for (const auto &row : rows)
    {
        for (const char *name : row)
        {
            TXT_AddWidget(t,
                          std::string(name) == "-" ? NewFixedProbe("-", log) : NewProbe(name, log));
        }
    }
    return t;
}

// A key pressed on the table, what it returns and the selection after it.
struct KeyStep
{
    int key;
    int result;
    std::string selected;
};

void ExpectSteps(txt_table_t *table, std::initializer_list<KeyStep> steps)
{
    for (const auto &step : steps)
    {
        EXPECT_EQ(TXT_WidgetKeyPress(table, step.key), step.result) << step.selected;
        EXPECT_EQ(Selected(table), step.selected);
    }
}

TEST_F(TableTest, UpAndDownGoToTheNearestColumnTiesToTheRight)
{
    table = ProbeGrid({{"-", "-", "a"}, {"b", "-", "-"}, {"c", "d", "e"}, {"f", "-", "g"}}, &log);
    TXT_SelectWidget(table, table->widgets[5]);
    ASSERT_EQ(Selected(table), "2,1");

    ExpectSteps(table, {
                           {KEY_DOWNARROW, 1, "0,2"}, // the only selectable column
                           {KEY_DOWNARROW, 1, "0,3"}, // column 0 again, nearest to 0
                           {KEY_RIGHTARROW, 1, "1,3"},
                           {KEY_DOWNARROW, 1, "2,4"}, // 0 and 2 tie: right
                           {KEY_DOWNARROW, 0, "2,4"},
                           {KEY_UPARROW, 1, "2,3"},
                           {KEY_UPARROW, 1, "0,2"},
                           {KEY_UPARROW, 1, "2,1"},
                           {KEY_UPARROW, 0, "2,1"},
                           {KEY_LEFTARROW, 0, "2,1"},
                       });
}

TEST_F(TableTest, HomeAndEndGoToTheFirstAndLastSelectableRows)
{
    table = ProbeGrid(
        {{"-", "-", "-"}, {"a", "-", "b"}, {"c", "d", "e"}, {"f", "-", "-"}, {"-", "-", "-"}},
        &log);
    TXT_SelectWidget(table, table->widgets[10]);
    ASSERT_EQ(Selected(table), "1,3");

    ExpectSteps(table, {
                           // the nearest column of the row, to the right on a tie; a second
                           // press leaves the key to the enclosing table
                           {KEY_HOME, 1, "2,2"},
                           {KEY_HOME, 0, "2,2"},
                           {KEY_END, 1, "0,4"},
                           {KEY_END, 0, "0,4"},
                           {KEY_HOME, 1, "0,2"},
                       });
}

TEST_F(TableTest, HomeAndEndReachIntoANestedTable)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_table_t *inner = TXT_NewTable(1);
    probe_t *first = NewProbe("first", &log);
    probe_t *last = NewProbe("last", &log);

    TXT_AddWidgets(inner, NewProbe("x", &log), NewProbe("y", &log), last, nullptr);
    TXT_AddWidgets(window, first, inner, nullptr);
    TXT_SelectWidget(window, first);

    EXPECT_EQ(TXT_WindowKeyPress(window, KEY_END), 1);
    EXPECT_EQ(TXT_GetSelectedWidget(window), &last->widget);
    // Home in the inner table goes to its top, and then out of it
    EXPECT_EQ(TXT_WindowKeyPress(window, KEY_HOME), 1);
    EXPECT_EQ(Selected(inner), "0,1");
    EXPECT_EQ(TXT_WindowKeyPress(window, KEY_HOME), 1);
    EXPECT_EQ(TXT_GetSelectedWidget(window), &first->widget);
}

TEST_F(TableTest, PageKeysThatNoWidgetUsesMoveTheInnermostTableByAScreen)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_table_t *inner = TXT_NewTable(1);
    probe_t *top = NewProbe("top", &log);
    probe_t *bottom = NewProbe("bottom", &log);

    for (int i = 0; i < 30; ++i)
    {
        TXT_AddWidget(inner, NewProbe("p", &log));
    }
    TXT_AddWidgets(window, top, inner, bottom, nullptr);
    TXT_SelectWidget(window, inner->widgets[1]);

    // 24 rows on, then the rest; at the end the outer table moves on, where
    // the inner table's 30 rows are one page
    const struct
    {
        int key;
        int result;
        std::string inner_selected;
        const probe_t *selected; // null: in the inner table
    } steps[] = {
        {KEY_PGDN, 1, "0,25", nullptr},      {KEY_PGDN, 1, "0,30", nullptr},
        {KEY_PGDN, 1, "0,30", bottom},       {KEY_PGDN, 0, "0,30", bottom},
        {KEY_PGUP, 1, "0,30", top},          {KEY_PGUP, 0, "0,30", top},
        {KEY_DOWNARROW, 1, "0,30", nullptr}, {KEY_PGUP, 1, "0,6", nullptr},
    };
    for (const auto &step : steps)
    {
        EXPECT_EQ(TXT_WindowKeyPress(window, step.key), step.result) << step.inner_selected;
        EXPECT_EQ(Selected(inner), step.inner_selected);
        if (step.selected != nullptr)
        {
            EXPECT_EQ(TXT_GetSelectedWidget(window), &step.selected->widget);
        }
        else
        {
            EXPECT_EQ(TXT_GetSelectedWidget(window)->parent, &inner->widget);
        }
    }
}

TEST_F(TableTest, LeftAndRightStayInTheRowAndSkipHiddenWidgets)
{
    table = ProbeGrid({{"a", "b", "c"}, {"d", "e", "f"}}, &log);
    table->widgets[4]->visible = 0;
    TXT_SelectWidget(table, table->widgets[3]);

    EXPECT_EQ(TXT_WidgetKeyPress(table, KEY_RIGHTARROW), 1);
    EXPECT_EQ(Selected(table), "2,1");
    EXPECT_EQ(TXT_WidgetKeyPress(table, KEY_RIGHTARROW), 0);
    EXPECT_EQ(TXT_WidgetKeyPress(table, KEY_LEFTARROW), 1);
    EXPECT_EQ(Selected(table), "0,1");
}

TEST_F(TableTest, TabStepsInCellOrderWithoutWrapping)
{
    table = ProbeGrid({{"a", "-", "b"}, {"-", "c", "-"}}, &log);
    TXT_SelectWidget(table, table->widgets[3]);

    const struct
    {
        SDL_Keymod mod;
        int result;
        std::string selected;
    } steps[] = {
        {KMOD_NONE, 1, "2,1"},   {KMOD_NONE, 1, "1,2"},   {KMOD_NONE, 0, "1,2"},
        {KMOD_LSHIFT, 1, "2,1"}, {KMOD_RSHIFT, 1, "0,1"}, {KMOD_LSHIFT, 0, "0,1"},
    };
    for (const auto &step : steps)
    {
        txt_test::SetModifiers(step.mod);
        EXPECT_EQ(TXT_WidgetKeyPress(table, KEY_TAB), step.result) << step.selected;
        EXPECT_EQ(Selected(table), step.selected);
    }
    txt_test::SetModifiers(KMOD_NONE);
}

TEST_F(TableTest, ShiftTabFromASelectionPastTheCellsStartsAtTheLast)
{
    NewTable(1);
    TXT_AddWidgets(table, NewProbe("a", &log), NewProbe("b", &log), NewProbe("c", &log), nullptr);
    TXT_SelectWidget(table, table->widgets[3]);
    TXT_ClearTable(table);
    TXT_AddWidget(table, NewProbe("d", &log));
    ASSERT_EQ(Selected(table), "0,3");

    // the cell before the selection does not exist either
    txt_test::SetModifiers(KMOD_LSHIFT);
    EXPECT_EQ(TXT_WidgetKeyPress(table, KEY_TAB), 1);
    txt_test::SetModifiers(KMOD_NONE);
    EXPECT_EQ(Selected(table), "0,1");
}

TEST_F(TableTest, TheSelectedWidgetSeesKeysFirst)
{
    NewTable(1);
    probe_t *a = NewProbe("a", &log, {KEY_DOWNARROW});
    TXT_AddWidgets(table, a, NewProbe("b", &log), nullptr);
    TXT_SelectWidget(table, a);

    // a uses Down itself, so the selection stays; Up it does not use
    EXPECT_EQ(TXT_WidgetKeyPress(table, KEY_DOWNARROW), 1);
    EXPECT_EQ(Selected(table), "0,1");
    EXPECT_EQ(TXT_WidgetKeyPress(table, KEY_UPARROW), 0);
    EXPECT_EQ(log, (Log{"a key 175", "a key 173"}));
}

TEST_F(TableTest, AKeyBeforeTheFirstDrawGoesToTheFirstSelectableWidget)
{
    NewTable(1);
    TXT_AddWidgets(table, TXT_NewLabel("not selectable"), NewProbe("a", &log, {KEY_ENTER}),
                   nullptr);

    // a new window gets its keys in the pass that made it, before drawing
    EXPECT_EQ(TXT_WidgetKeyPress(table, KEY_ENTER), 1);
    EXPECT_EQ(log, (Log{"a key 13"}));
}

TEST_F(TableTest, FocusFollowsTheSelection)
{
    NewTable(1);
    probe_t *a = NewProbe("a", &log);
    probe_t *b = NewProbe("b", &log);
    TXT_AddWidgets(table, a, b, nullptr);
    TXT_SelectWidget(table, a);

    TXT_SetWidgetFocus(table, 1);
    TXT_WidgetKeyPress(table, KEY_DOWNARROW);
    TXT_SetWidgetFocus(table, 0);
    // an unfocused table moves the selection without touching the focus
    TXT_WidgetKeyPress(table, KEY_UPARROW);
    EXPECT_EQ(log,
              (Log{"a focus 1", "a key 175", "a focus 0", "b focus 1", "b focus 0", "b key 173"}));
}

TEST_F(TableTest, DrawingMovesAnInvalidSelectionDownOnly)
{
    table = ProbeGrid({{"-", "-", "-"}, {"-", "a", "-"}, {"b", "-", "c"}}, &log);
    Layout(table);

    TXT_DrawWidget(table);
    EXPECT_EQ(Selected(table), "1,2");
    table->selected_x = 1;
    table->selected_y = 3;
    TXT_DrawWidget(table);
    // 0 and 2 are as near; the right one wins
    EXPECT_EQ(Selected(table), "2,3");
    table->selected_x = 0;
    table->selected_y = 4;
    TXT_DrawWidget(table);
    EXPECT_EQ(Selected(table), "0,4");
}

TEST_F(TableTest, SelectableFindsTheFirstSelectableWidget)
{
    NewTable(1);
    EXPECT_EQ(TXT_SelectableWidget(table), 0);
    probe_t *b = NewProbe("b", &log);
    TXT_AddWidgets(table, NewFixedProbe("a", &log), b, nullptr);
    EXPECT_EQ(TXT_SelectableWidget(table), 1);
    EXPECT_EQ(TXT_GetSelectedWidget(table), &b->widget);
}

TEST_F(TableTest, PageMovesByRowsCounted)
{
    NewTable(1);
    for (int i = 0; i < 25; ++i)
    {
        TXT_AddWidget(table, NewProbe("p", &log));
    }
    TXT_SelectWidget(table, table->widgets[3]);

    EXPECT_EQ(TXT_PageTable(table, 0, 10), 1);
    EXPECT_EQ(Selected(table), "0,13");
    EXPECT_EQ(TXT_PageTable(table, 0, 10), 1);
    EXPECT_EQ(Selected(table), "0,23");
    // fewer at the end of the table
    EXPECT_EQ(TXT_PageTable(table, 0, 10), 1);
    EXPECT_EQ(Selected(table), "0,25");
    EXPECT_EQ(TXT_PageTable(table, 0, 10), 0);
    EXPECT_EQ(TXT_PageTable(table, 0, -5), 1);
    EXPECT_EQ(Selected(table), "0,20");
}

TEST_F(TableTest, PageCountsRowHeightsAndSkipsUnselectableRows)
{
    NewTable(1);
    TXT_AddWidgets(table, NewProbe("a", &log), NewFixedProbe("-", &log, 4, 1),
                   NewProbe("b", &log, {}, 4, 3), NewProbe("c", &log), NewProbe("d", &log),
                   nullptr);
    TXT_SelectWidget(table, table->widgets[1]);

    // rows of 1 and 1 reach b; b's 3 rows reach 5 at c
    EXPECT_EQ(TXT_PageTable(table, 0, 4), 1);
    EXPECT_EQ(Selected(table), "0,4");
}

TEST_F(TableTest, GetSelectedWidgetLooksIntoNestedTables)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_table_t *inner = TXT_NewTable(2);
    probe_t *deep = NewProbe("deep", &log);

    TXT_AddWidgets(inner, NewProbe("x", &log), deep, nullptr);
    TXT_AddWidgets(window, NewProbe("top", &log), inner, nullptr);
    EXPECT_EQ(TXT_SelectWidget(window, deep), 1);
    EXPECT_EQ(Selected(&window->table), "0,3");
    EXPECT_EQ(Selected(inner), "1,1");
    EXPECT_EQ(TXT_GetSelectedWidget(window), &deep->widget);

    probe_t *outside = NewProbe("outside", &log);
    EXPECT_EQ(TXT_SelectWidget(window, outside), 0);
    TXT_DestroyWidget(outside);
    // an empty selected cell gives nothing
    inner->selected_x = 5;
    EXPECT_EQ(TXT_GetSelectedWidget(window), nullptr);
}

TEST_F(TableTest, ClearKeepsTheStrutRow)
{
    NewTable(2);
    TXT_SetColumnWidths(table, 6, 1);
    TXT_AddWidgets(table, NewProbe("a", &log), NewProbe("b", &log), NewProbe("c", &log), nullptr);

    TXT_ClearTable(table);
    EXPECT_EQ(Cells(table), "s s");
    EXPECT_EQ(log, (Log{"a destroyed", "b destroyed", "c destroyed"}));
    txt_button_t *d = TXT_NewButton("d");
    TXT_AddWidgets(table, TXT_NewLabel("A"), d, nullptr);
    EXPECT_EQ(Cells(table), "s s|A d");
    // the struts, and the widths set on them, stay
    Layout(table);
    EXPECT_EQ(d->widget.x, 6);
}

TEST_F(TableTest, ChangingTheColumnsKeepsCellsInTheirRows)
{
    NewTable(2);
    TXT_AddWidgets(table, NewProbe("a", &log), NewProbe("b", &log), NewProbe("c", &log),
                   NewProbe("d", &log), NewProbe("e", &log), nullptr);
    ASSERT_EQ(Cells(table), "s s|a b|c d|e");

    TXT_SetTableColumns(table, 3);
    EXPECT_EQ(Cells(table), "s s s|a b >|c d >|e");
    TXT_SetTableColumns(table, 1);
    EXPECT_EQ(Cells(table), "s|a|c|e");
    EXPECT_EQ(log, (Log{"b destroyed", "d destroyed"}));
}

TEST_F(TableTest, MousePressesSelectAndReachTheWidgetUnderThePointer)
{
    NewTable(2);
    probe_t *a = NewProbe("a", &log);
    probe_t *fixed = NewFixedProbe("f", &log);
    TXT_AddWidgets(table, a, fixed, nullptr);
    Layout(table, 10, 5);

    TXT_WidgetMousePress(table, 15, 5, TXT_MOUSE_RIGHT);
    EXPECT_EQ(Selected(table), "0,0");
    TXT_WidgetMousePress(table, 13, 5, TXT_MOUSE_LEFT);
    EXPECT_EQ(Selected(table), "0,1");
    TXT_WidgetMousePress(table, 9, 5, TXT_MOUSE_LEFT);
    TXT_WidgetMousePress(table, 14, 6, TXT_MOUSE_LEFT);
    EXPECT_EQ(log, (Log{"f mouse 257", "a mouse 256"}));
}

TEST_F(TableTest, HorizBoxAndMakeTable)
{
    txt_table_t *box =
        TXT_NewHorizBox(TXT_NewLabel("A"), TXT_NewLabel("B"), TXT_NewLabel("C"), nullptr);
    EXPECT_EQ(Cells(box), "s s s|A B C");
    TXT_DestroyWidget(box);

    table = TXT_MakeTable(2, TXT_NewLabel("A"), TXT_NewLabel("B"), TXT_NewLabel("C"), nullptr);
    EXPECT_EQ(Cells(table), "s s|A B|C");
}

TEST_F(TableTest, SpansAndSeparatorsInAWindow)
{
    txt_window_t *window = TXT_NewWindow("Spans");
    txt_table_t *grid = TXT_NewTable(3);

    TXT_AddWidgets(grid, TXT_NewLabel("A label over three columns"), &txt_table_eol,
                   TXT_NewLabel("Two\nrows"), TXT_NewButton("One"), TXT_NewButton("Two"),
                   &txt_table_overflow_down, TXT_NewButton("Three"), &txt_table_empty,
                   TXT_NewButton("Spans two"), &txt_table_overflow_right, TXT_NewButton("3"),
                   nullptr);
    TXT_AddWidgets(window, TXT_NewSeparator("Heading"), grid, TXT_NewSeparator(nullptr),
                   TXT_NewSeparator("Section"), TXT_NewLabel("Last"), nullptr);
    TXT_SetWindowPosition(window, TXT_HORIZ_LEFT, TXT_VERT_TOP, 1, 1);
    TXT_DrawDesktop();
    txt_test::ExpectGolden(ScreenDump(txt_test::Area{0, 1, 36, 15}, true));
}

TEST_F(TableTest, AChangeMeasuresOnlyTheRowsThatChangedOrMovedFar)
{
    NewTable(2);
    std::vector<probe_t *> probes;
    for (int i = 0; i < 40; ++i)
    {
        probes.push_back(NewFixedProbe("p", &log));
        TXT_AddWidget(table, probes.back());
    }
    Layout(table);
    const auto measured = [&]
    {
        std::vector<int> counts;
        for (probe_t *probe : probes)
        {
            counts.push_back(probe->measured);
            probe->measured = 0;
        }
        return counts;
    };
    const auto only = [&](std::initializer_list<int> changed)
    {
        std::vector<int> counts(probes.size(), 0);
        for (int i : changed)
        {
            counts[i] = 1;
        }
        return counts;
    };
    measured();

    probes[21]->width = 9;
    TXT_WidgetChanged(probes[21]);
    Layout(table);
    EXPECT_EQ(measured(), only({21}));
    EXPECT_EQ(table->widget.w, 13u);

    // row 18 (probes 34 and 35) moves up to row 3: the rows between move by
    // one and keep their sizes
    txt_widget_t **cells = table->widgets;
    std::rotate(cells + 3 * 2, cells + 18 * 2, cells + 19 * 2);
    TXT_WidgetChanged(table);
    Layout(table);
    EXPECT_EQ(measured(), only({34, 35}));
    EXPECT_EQ(probes[34]->widget.y, 2);
    EXPECT_EQ(probes[4]->widget.y, 3);

    probes.push_back(NewFixedProbe("p", &log));
    TXT_AddWidget(table, probes.back());
    Layout(table);
    EXPECT_EQ(measured(), only({40}));
    EXPECT_EQ(table->widget.h, 21u);
}

// What a cell of the model holds: a probe of a size, or a marker
// (txt_table_empty for an empty cell).
struct ModelCell
{
    txt_widget_t *marker; // null for a probe
    unsigned int w = 0, h = 0;
};

// The places of every widget of a table laid out at (2, 1), and its size;
// with a viewport only rows 4 to 7 of the table are laid out.
std::string Geometry(txt_table_t *table, bool viewport)
{
    if (viewport)
    {
        TXT_SetTableViewport(table, 5, 9);
    }
    Layout(table, 2, 1);
    std::string s = std::to_string(table->widget.w) + "x" + std::to_string(table->widget.h);
    for (int i = 0; i < table->num_widgets; ++i)
    {
        const txt_widget_t *cell = table->widgets[i];
        if (cell == nullptr || cell == &txt_table_overflow_right ||
            cell == &txt_table_overflow_down)
        {
            continue;
        }
        if (cell->y < 0)
        {
            // out of view: any size, on no screen row
            s += " " + std::to_string(i) + ":out";
        }
        else
        {
            s += " " + std::to_string(i) + ":" + std::to_string(cell->x) + "," +
                 std::to_string(cell->y) + "," + std::to_string(cell->w) + "," +
                 std::to_string(cell->h);
        }
    }
    return s;
}

// The model's table made afresh, measured for the first time.
txt_table_t *BuildTable(const std::vector<ModelCell> &model, const int (&widths)[3], Log *log)
{
    txt_table_t *fresh = TXT_NewTable(3);
    TXT_SetColumnWidths(fresh, widths[0], widths[1], widths[2]);
    // the first row of the model stands for the struts
    for (auto cell = model.begin() + 3; cell != model.end(); ++cell)
    {
        TXT_AddWidget(fresh, cell->marker != nullptr
                                 ? cell->marker
                                 : &NewFixedProbe("p", log, cell->w, cell->h)->widget);
    }
    return fresh;
}

// Rows added, moved, removed and resized, cells spanning right and down,
// column widths changed, one edit at a time and each followed by a layout:
// every widget is where the same table built afresh puts it, in view or
// parked out of it.
TEST_F(TableTest, EditedRowsAreLaidOutAsAFreshTableLaysThemOut)
{
    for (const bool viewport : {false, true})
    {
        SCOPED_TRACE(viewport ? "viewport" : "every row");
        NewTable(3);
        std::vector<ModelCell> model(3, ModelCell{&txt_table_empty});
        int widths[3] = {0, 0, 0};
        std::mt19937 random(29);
        const auto pick = [&](unsigned int n) { return static_cast<unsigned int>(random() % n); };
        const auto complete_rows = [&] { return table->num_widgets / 3; };
        const auto probe_at = [&](int i) { return reinterpret_cast<probe_t *>(table->widgets[i]); };

        for (int step = 0; step < 1000; ++step)
        {
            const unsigned int edit = pick(complete_rows() > 30 ? 6 : 4);
            if (edit == 0)
            {
                // a cell: mostly a probe, else a marker of a span or nothing
                static txt_widget_t *const markers[] = {&txt_table_overflow_right,
                                                        &txt_table_overflow_down, &txt_table_empty};
                ModelCell cell{pick(3) == 0 ? markers[pick(3)] : nullptr, 1 + pick(6), 1 + pick(2)};
                model.push_back(cell);
                TXT_AddWidget(table, cell.marker != nullptr
                                         ? cell.marker
                                         : &NewFixedProbe("p", &log, cell.w, cell.h)->widget);
            }
            else if (edit == 1 && table->num_widgets > 3)
            {
                const int i = 3 + static_cast<int>(pick(table->num_widgets - 3));
                if (model[i].marker == nullptr)
                {
                    model[i].w = probe_at(i)->width = 1 + pick(12);
                    model[i].h = probe_at(i)->height = 1 + pick(2);
                    TXT_WidgetChanged(table->widgets[i]);
                }
            }
            else if (edit == 2 && complete_rows() > 3)
            {
                const int from = 1 + static_cast<int>(pick(complete_rows() - 1));
                const int to = 1 + static_cast<int>(pick(complete_rows() - 1));
                const auto rotate = [&](auto *cells)
                {
                    auto *row = cells + from * 3;
                    if (to < from)
                    {
                        std::rotate(cells + to * 3, row, row + 3);
                    }
                    else
                    {
                        std::rotate(row, row + 3, cells + (to + 1) * 3);
                    }
                };
                rotate(model.data());
                rotate(table->widgets);
                TXT_WidgetChanged(table);
            }
            else if (edit == 3)
            {
                for (int &width : widths)
                {
                    width = static_cast<int>(pick(3) == 0 ? pick(9) : 0);
                }
                TXT_SetColumnWidths(table, widths[0], widths[1], widths[2]);
            }
            else if (edit >= 4)
            {
                const int row = 1 + static_cast<int>(pick(complete_rows() - 1));
                for (int i = row * 3; i < row * 3 + 3; ++i)
                {
                    if (model[i].marker == nullptr)
                    {
                        TXT_DestroyWidget(table->widgets[i]);
                    }
                }
                std::copy(table->widgets + row * 3 + 3, table->widgets + table->num_widgets,
                          table->widgets + row * 3);
                table->num_widgets -= 3;
                model.erase(model.begin() + row * 3, model.begin() + row * 3 + 3);
                TXT_WidgetChanged(table);
            }
            txt_table_t *fresh = BuildTable(model, widths, &log);
            ASSERT_EQ(Geometry(table, viewport), Geometry(fresh, viewport)) << "step " << step;
            TXT_DestroyWidget(fresh);
        }
        TXT_DestroyWidget(table);
        table = nullptr;
    }
}

} // namespace
