#include "txt_widget.h"

#include <gtest/gtest.h>

#include "txt_button.h"
#include "txt_desktop.h"
#include "txt_io.h"
#include "txt_label.h"
#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Log;
using txt_test::LogEntry;

class WidgetTest : public txt_test::DesktopTest
{
  protected:
    Log log;
};

TEST_F(WidgetTest, SignalsCallTheirCallbacksByExactNameInOrder)
{
    txt_button_t *button = TXT_NewButton("b");
    LogEntry first{&log, "first"}, second{&log, "second"}, changed{&log, "changed"};

    TXT_SignalConnect(button, "pressed", txt_test::LogCallback, &first);
    TXT_SignalConnect(button, "changed", txt_test::LogCallback, &changed);
    TXT_SignalConnect(button, "pressed", txt_test::LogCallback, &second);
    TXT_EmitSignal(button, "pressed");
    EXPECT_EQ(log, (Log{"first", "second"}));
    TXT_EmitSignal(button, "Pressed");
    TXT_EmitSignal(button, "press");
    EXPECT_EQ(log, (Log{"first", "second"}));
    TXT_EmitSignal(button, "changed");
    EXPECT_EQ(log, (Log{"first", "second", "changed"}));
    TXT_DestroyWidget(button);
}

struct CloseAndCount
{
    txt_window_t *window;
    int calls = 0;
};

void CloseOwnWindow(void *, void *user_data)
{
    auto *state = static_cast<CloseAndCount *>(user_data);
    ++state->calls;
    TXT_CloseWindow(state->window);
}

void Count(void *, void *user_data)
{
    ++static_cast<CloseAndCount *>(user_data)->calls;
}

TEST_F(WidgetTest, ACallbackMayDestroyItsOwnWidget)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_button_t *button = TXT_NewButton("Close me");
    CloseAndCount state{window};

    TXT_AddWidget(window, button);
    TXT_SignalConnect(button, "pressed", CloseOwnWindow, &state);
    // still called: the emission holds the callbacks until it is done
    TXT_SignalConnect(button, "pressed", Count, &state);
    TXT_EmitSignal(button, "pressed");
    EXPECT_EQ(state.calls, 2);
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
}

// Each call connects one more, ten in all: enough to move the callbacks
// in memory while they run.
void ConnectAnother(void *widget, void *user_data)
{
    auto *log = static_cast<Log *>(user_data);
    log->push_back("call " + std::to_string(log->size()));
    if (log->size() < 10)
    {
        TXT_SignalConnect(widget, "pressed", ConnectAnother, log);
    }
}

TEST_F(WidgetTest, CallbacksConnectedDuringAnEmissionRunInIt)
{
    txt_button_t *button = TXT_NewButton("b");

    TXT_SignalConnect(button, "pressed", ConnectAnother, &log);
    TXT_EmitSignal(button, "pressed");
    ASSERT_EQ(log.size(), 10u);
    EXPECT_EQ(log.back(), "call 9");
    TXT_DestroyWidget(button);
}

TEST_F(WidgetTest, SignalsMayBeEmittedDuringDestruction)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_test::probe_t *probe = txt_test::NewProbe("p", &log);
    LogEntry entry{&log, "destroying seen"};

    TXT_AddWidget(window, probe);
    TXT_SignalConnect(probe, "destroying", txt_test::LogCallback, &entry);
    TXT_CloseWindow(window);
    EXPECT_EQ(log, (Log{"destroying seen", "p destroyed"}));
}

TEST_F(WidgetTest, FocusChangesOnlyCallTheOperationOnAChange)
{
    txt_test::probe_t *probe = txt_test::NewProbe("p", &log);

    TXT_SetWidgetFocus(probe, 0);
    TXT_SetWidgetFocus(probe, 1);
    TXT_SetWidgetFocus(probe, 1);
    TXT_SetWidgetFocus(probe, 0);
    TXT_SetWidgetFocus(nullptr, 1);
    EXPECT_EQ(log, (Log{"p focus 1", "p focus 0"}));
    TXT_DestroyWidget(probe);
}

TEST_F(WidgetTest, MissingOperationsDoNothing)
{
    txt_label_t *label = TXT_NewLabel("text");

    EXPECT_EQ(TXT_WidgetKeyPress(label, KEY_ENTER), 0);
    TXT_WidgetMousePress(label, 0, 0, TXT_MOUSE_LEFT);
    TXT_LayoutWidget(label);
    EXPECT_EQ(TXT_SelectableWidget(label), 0);
    TXT_DestroyWidget(label);
}

TEST_F(WidgetTest, ContainsFollowsParentsUp)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_table_t *inner = TXT_NewTable(1);
    txt_button_t *button = TXT_NewButton("b");
    txt_button_t *outside = TXT_NewButton("o");

    TXT_AddWidget(inner, button);
    TXT_AddWidget(window, inner);
    EXPECT_TRUE(TXT_ContainsWidget(window, button));
    EXPECT_TRUE(TXT_ContainsWidget(inner, button));
    EXPECT_TRUE(TXT_ContainsWidget(button, button));
    EXPECT_FALSE(TXT_ContainsWidget(button, inner));
    EXPECT_FALSE(TXT_ContainsWidget(window, outside));
    TXT_DestroyWidget(outside);
}

// A button at cell (x, y) of a window of its own, laid out; a second one
// lies in the row below it.
txt_button_t *ButtonInWindow(int x, int y)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_button_t *button = TXT_NewButton("Button");
    TXT_AddWidgets(window, button, TXT_NewButton("Second"), nullptr);
    TXT_SetWindowPosition(window, TXT_HORIZ_LEFT, TXT_VERT_TOP, x - 2, y - 1);
    TXT_LayoutWindow(window);
    return button;
}

int BackgroundAt(int x, int y)
{
    return (txt_test::Cell(x, y)[1] >> 4) & 0x07;
}

TEST_F(WidgetTest, HoverShowsOnlyInTheActiveWindow)
{
    txt_button_t *below = ButtonInWindow(10, 5);
    txt_button_t *above = ButtonInWindow(40, 5);
    ASSERT_EQ(above->widget.x, 40);
    ASSERT_EQ(above->widget.y, 5);
    // each window's first button is selected; the second, one row down, is not
    const struct
    {
        int pointer_x, pointer_y;
        int cell_x, cell_y;
        int expected_bg;
    } cases[] = {
        {41, 6, 41, 6, TXT_COLOR_CYAN},  // under the pointer, in the active window
        {41, 6, 45, 6, TXT_COLOR_CYAN},  // the whole widget shows it
        {70, 6, 41, 6, TXT_COLOR_BLUE},  // the pointer outside the window
        {41, 5, 41, 5, TXT_COLOR_GREY},  // the selected one shows its focus
        {11, 6, 11, 6, TXT_COLOR_BLACK}, // a window below the active one
    };
    for (const auto &c : cases)
    {
        txt_test::MoveMouseToCell(c.pointer_x, c.pointer_y);
        TXT_DrawDesktop();
        EXPECT_EQ(BackgroundAt(c.cell_x, c.cell_y), c.expected_bg)
            << "pointer " << c.pointer_x << "," << c.pointer_y;
    }

    // closed, the window above gives the hover to the one below
    TXT_CloseWindow(TXT_GetActiveWindow());
    txt_test::MoveMouseToCell(11, 6);
    TXT_DrawDesktop();
    EXPECT_EQ(BackgroundAt(11, 6), TXT_COLOR_CYAN);
    // outside a window's drawing nothing is hovered over
    EXPECT_FALSE(TXT_HoveringOverWidget(below->widget.parent));
}

TEST_F(WidgetTest, BackgroundShowsFocusBeforeHover)
{
    txt_button_t *button = ButtonInWindow(10, 5);
    const struct
    {
        int focused;
        int pointer_x;
        int expected_bg;
    } cases[] = {
        {0, 0, TXT_COLOR_BLACK},
        {0, 11, TXT_COLOR_CYAN},
        {1, 0, TXT_COLOR_GREY},
        {1, 11, TXT_COLOR_GREY},
    };
    // as the window sets it around its drawing
    TXT_SetHoverWindow(button->widget.parent);
    for (const auto &c : cases)
    {
        txt_saved_colors_t colors;
        button->widget.focused = c.focused;
        txt_test::MoveMouseToCell(c.pointer_x, 5);
        TXT_BGColor(TXT_COLOR_BLACK, 1);
        TXT_SetWidgetBG(button);
        TXT_SaveColors(&colors);
        // unchanged keeps the caller's blinking; a highlight never blinks
        EXPECT_EQ(colors.bgcolor, c.expected_bg == TXT_COLOR_BLACK ? 8 : c.expected_bg)
            << c.focused << " " << c.pointer_x;
    }
    TXT_SetHoverWindow(nullptr);
}

} // namespace
