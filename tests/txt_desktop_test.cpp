#include "txt_desktop.h"

#include <string>

#include <gtest/gtest.h>

#include "txt_button.h"
#include "txt_label.h"
#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Area;
using txt_test::ExpectGolden;
using txt_test::Log;
using txt_test::PressKey;
using txt_test::ScreenDump;

class DesktopTest : public txt_test::DesktopTest
{
  protected:
    Log log;
};

txt_window_t *NamedWindow(const char *name, int x, int y)
{
    txt_window_t *window = TXT_NewWindow(name);
    TXT_AddWidget(window, TXT_NewLabel(name));
    TXT_SetWindowPosition(window, TXT_HORIZ_LEFT, TXT_VERT_TOP, x, y);
    return window;
}

TEST_F(DesktopTest, TheLastOpenedWindowIsActiveAndFocused)
{
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
    txt_window_t *a = TXT_NewWindow("A");
    txt_window_t *b = TXT_NewWindow("B");
    txt_window_t *c = TXT_NewWindow("C");
    EXPECT_EQ(TXT_GetActiveWindow(), c);
    EXPECT_EQ(a->table.widget.focused + b->table.widget.focused + c->table.widget.focused, 1);

    TXT_CloseWindow(b);
    EXPECT_EQ(TXT_GetActiveWindow(), c);
    EXPECT_TRUE(c->table.widget.focused);
    TXT_CloseWindow(c);
    EXPECT_EQ(TXT_GetActiveWindow(), a);
    EXPECT_TRUE(a->table.widget.focused);
    TXT_CloseWindow(a);
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
}

TEST_F(DesktopTest, ClosingTheActiveWindowFocusesTheOneBelow)
{
    txt_window_t *a = NamedWindow("Bottom", 5, 3);
    txt_window_t *b = NamedWindow("Middle", 12, 6);
    txt_window_t *c = NamedWindow("Top", 20, 9);
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{3, 2, 40, 18}, true), "DesktopTest.FocusOnTheTopWindow");

    TXT_CloseWindow(c);
    EXPECT_EQ(TXT_GetActiveWindow(), b);
    EXPECT_TRUE(b->table.widget.focused);
    EXPECT_FALSE(a->table.widget.focused);
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{3, 2, 40, 18}, true), "DesktopTest.FocusMovedBelow");
}

TEST_F(DesktopTest, TheStackGrowsPastAHundredAndTwentyEightWindows)
{
    std::vector<txt_window_t *> windows;
    for (int i = 0; i < 300; ++i)
    {
        windows.push_back(NamedWindow("Many", i % 60, i % 20));
    }
    EXPECT_EQ(TXT_GetActiveWindow(), windows.back());
    TXT_DrawDesktop();
    // the middle ones first, then every other one, then the rest
    for (size_t i = 100; i < 200; ++i)
    {
        TXT_CloseWindow(windows[i]);
    }
    EXPECT_EQ(TXT_GetActiveWindow(), windows.back());
    for (size_t i = 299; i >= 200; --i)
    {
        TXT_CloseWindow(windows[i]);
    }
    EXPECT_EQ(TXT_GetActiveWindow(), windows[99]);
    EXPECT_TRUE(windows[99]->table.widget.focused);
}

void CloseOwnWindow(void *, void *window)
{
    TXT_CloseWindow(static_cast<txt_window_t *>(window));
}

TEST_F(DesktopTest, WindowsClosedByTheirOwnButtonsAgainAndAgain)
{
    txt_window_t *base = NamedWindow("Base", 0, 1);
    for (int i = 0; i < 400; ++i)
    {
        txt_window_t *window = TXT_NewWindow("Churn");
        TXT_AddWidgets(window, TXT_NewLabel("closes itself"),
                       TXT_NewButton2("Close", CloseOwnWindow, window), nullptr);
        TXT_DrawDesktop();
        if (i % 2 == 0)
        {
            PressKey(SDL_SCANCODE_RETURN);
        }
        else
        {
            txt_widget_t *button = TXT_GetSelectedWidget(window);
            txt_test::ClickCell(button->x, button->y);
        }
        ASSERT_EQ(TXT_GetActiveWindow(), base) << i;
    }
}

TEST_F(DesktopTest, TheDesktopHasATitleLineAndAHelpIndicator)
{
    TXT_SetDesktopTitle("Pelmy Gorv Setup");
    txt_window_t *window = NamedWindow("Window", 30, 8);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup"));
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump());
    ExpectGolden(ScreenDump(Area{0, 0, 80, 2}, true), "DesktopTest.TitleLineCells");
    TXT_SetDesktopTitle(nullptr);
}

TEST_F(DesktopTest, ALongTitleWrapsOntoTheNextRow)
{
    std::string title;
    for (int i = 0; title.size() < 90; ++i)
    {
        title += std::to_string(i % 10);
    }
    TXT_SetDesktopTitle(title.c_str());
    TXT_DrawDesktop();
    TXT_SetDesktopTitle(nullptr);
    ExpectGolden(ScreenDump(Area{0, 0, 80, 3}, true));
}

TEST_F(DesktopTest, TheHelpIndicatorLightsUpUnderThePointer)
{
    txt_window_t *window = NamedWindow("Window", 30, 8);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup"));
    const struct
    {
        int x, y;
        const char *golden;
    } cases[] = {
        {70, 0, "DesktopTest.HelpIndicator"},
        {71, 0, "DesktopTest.HelpIndicatorHighlighted"},
        {79, 0, "DesktopTest.HelpIndicatorHighlighted"},
        {75, 1, "DesktopTest.HelpIndicator"},
    };
    for (const auto &c : cases)
    {
        txt_test::MoveMouseToCell(c.x, c.y);
        TXT_DrawDesktop();
        ExpectGolden(ScreenDump(Area{68, 0, 12, 1}, true), c.golden);
    }
}

TEST_F(DesktopTest, ClickingTheHelpIndicatorOpensTheHelpPage)
{
    txt_test::ScopedURLOpener opener;
    txt_window_t *window = NamedWindow("Window", 30, 8);

    // without a help page there is no indicator and nothing opens
    TXT_DrawDesktop();
    EXPECT_EQ(txt_test::Row(0, 68, 12), "            \n");
    txt_test::ClickCell(75, 0);
    PressKey(SDL_SCANCODE_F1);
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{});

    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup"));
    txt_test::ClickCell(70, 0);
    txt_test::ClickCell(75, 0, SDL_BUTTON_RIGHT);
    txt_test::ClickCell(75, 0);
    EXPECT_EQ(opener.Opened(1), std::vector<std::string>{TXT_HELP_URL("setup")});
}

TEST_F(DesktopTest, InputWithoutWindowsIsDropped)
{
    txt_test::PushKey(SDL_SCANCODE_F1);
    txt_test::PushKey(SDL_SCANCODE_RETURN);
    TXT_DispatchEvents();
    EXPECT_EQ(txt_test::ReadKeys(), std::vector<int>{});
}

TEST_F(DesktopTest, ClosingTheLastWindowEndsTheMainLoop)
{
    NamedWindow("Only", 10, 5);
    txt_test::PushKey(SDL_SCANCODE_ESCAPE);
    TXT_GUIMainLoop();
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
}

int ExitOnKey(txt_window_t *, int, void *)
{
    TXT_ExitMainLoop();
    return 1;
}

TEST_F(DesktopTest, ExitingTheMainLoopKeepsTheWindows)
{
    txt_window_t *window = NamedWindow("Stays", 10, 5);
    TXT_SetKeyListener(window, ExitOnKey, nullptr);
    txt_test::PushKey(SDL_SCANCODE_SPACE);
    // the loop must not go on to wait for input that never comes
    TXT_GUIMainLoop();
    EXPECT_EQ(TXT_GetActiveWindow(), window);
}

struct Passes
{
    int keys = 0;
    int calls = 0;
};

int CountKey(txt_window_t *, int, void *user_data)
{
    ++static_cast<Passes *>(user_data)->keys;
    return 1;
}

// Each call queues one key for the next pass; the fifth ends the loop.
void Periodic(void *user_data)
{
    auto *passes = static_cast<Passes *>(user_data);
    if (++passes->calls == 5)
    {
        TXT_ExitMainLoop();
    }
    txt_test::PushKey(SDL_SCANCODE_SPACE);
}

TEST_F(DesktopTest, ThePeriodicFunctionRunsOncePerPass)
{
    Passes passes;
    txt_window_t *window = NamedWindow("Periodic", 10, 5);
    TXT_SetKeyListener(window, CountKey, &passes);
    TXT_SetPeriodicCallback(Periodic, &passes, 1);
    for (int i = 0; i < 3; ++i)
    {
        txt_test::PushKey(SDL_SCANCODE_SPACE);
    }

    TXT_GUIMainLoop();
    TXT_SetPeriodicCallback(nullptr, nullptr, 0);
    // the first pass took the three queued keys, each later one the key of
    // the call before it
    EXPECT_EQ(passes.calls, 5);
    EXPECT_EQ(passes.keys, 3 + 4);
    txt_test::FlushEvents();
}

void CountCall(void *user_data)
{
    ++*static_cast<int *>(user_data);
}

// What one run of the program leaves on the desktop is gone for the next.
TEST_F(DesktopTest, AResetClosesEveryWindowTopmostFirstAndClearsTheRest)
{
    txt_test::LogEntry lower{&log, "lower closed"}, upper{&log, "upper closed"};
    TXT_SignalConnect(NamedWindow("Lower", 10, 5), "closed", txt_test::LogCallback, &lower);
    TXT_SignalConnect(NamedWindow("Upper", 20, 8), "closed", txt_test::LogCallback, &upper);
    TXT_SetDesktopTitle("Left over");
    int calls = 0;
    TXT_SetPeriodicCallback(CountCall, &calls, 1);

    TXT_ResetDesktop();
    EXPECT_EQ(log, (Log{"upper closed", "lower closed"}));
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
    TXT_DrawDesktop();
    EXPECT_EQ(txt_test::Row(0, 0, 12), std::string(12, ' ') + "\n");

    // the main loop of the next run calls no function of the old one
    NamedWindow("Next", 10, 5);
    txt_test::PushKey(SDL_SCANCODE_ESCAPE);
    TXT_GUIMainLoop();
    EXPECT_EQ(calls, 0);
}

TEST(DesktopBeforeScreen, TitleAndWindowsMayComeBeforeTheScreen)
{
    TXT_SetDesktopTitle("Set before the screen");
    txt_window_t *window = NamedWindow("Early", 10, 5);
    {
        txt_test::ScopedScreen screen;
        ASSERT_TRUE(screen.ok());
        EXPECT_STREQ(SDL_GetWindowTitle(TXT_SDLWindow), "Set before the screen");
        TXT_DrawDesktop();
        EXPECT_EQ(txt_test::Row(0, 0, 24), " Set before the screen  \n");
        EXPECT_EQ(txt_test::Row(8, 12, 5), "Early\n");
        TXT_SetDesktopTitle("Changed");
        EXPECT_STREQ(SDL_GetWindowTitle(TXT_SDLWindow), "Changed");
    }
    TXT_CloseWindow(window);
    TXT_SetDesktopTitle(nullptr);
}

} // namespace
