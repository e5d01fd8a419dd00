/*
 * Checks the stack of windows, the title line with its help indicator, and the main loop. What is
 * drawn is compared with golden dumps or single rows of the screen. The loop is driven from
 * inside: a wake function runs on each pass and returns 0 to go on at once or -1 to let the loop
 * wait. Since TXT_GUIMainLoop returns only after TXT_ExitMainLoop or once the last window is
 * closed, each test that enters it has to arrange one of the two beforehand.
 */
#include "txt_desktop.h"

#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "txt_button.h"
#include "txt_conditional.h"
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

// The name serves as both title and label, so a window can be found in a dump by either. Anchoring
// at the left and top makes x and y the window's corner: at (10, 5) the label starts at column 12
// of row 8.
txt_window_t *NamedWindow(const char *name, int x, int y)
{
    txt_window_t *window = TXT_NewWindow(name);
    TXT_AddWidget(window, TXT_NewLabel(name));
    TXT_SetWindowPosition(window, TXT_HORIZ_LEFT, TXT_VERT_TOP, x, y);
    return window;
}

TEST_F(DesktopTest, ClosingTheActiveWindowFocusesTheOneBelow)
{
    txt_window_t *a = NamedWindow("Bottom", 5, 3);
    txt_window_t *b = NamedWindow("Middle", 12, 6);
    txt_window_t *c = NamedWindow("Top", 20, 9);
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{3, 2, 40, 18}, true), "DesktopTest.FocusOnTheTopWindow");

    // The focus has to move within this call, as the flags are checked before anything is drawn
    // again.
    TXT_CloseWindow(c);
    EXPECT_EQ(TXT_GetActiveWindow(), b);
    EXPECT_TRUE(b->table.widget.focused);
    EXPECT_FALSE(a->table.widget.focused);
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{3, 2, 40, 18}, true), "DesktopTest.FocusMovedBelow");
}

// Runs from within the press of a button that belongs to the window being closed, so the code that
// handles the press must cope with losing both.
void CloseOwnWindow(void *, void *window)
{
    TXT_CloseWindow(static_cast<txt_window_t *>(window));
}

TEST_F(DesktopTest, WindowsClosedByTheirOwnButtonsAgainAndAgain)
{
    txt_window_t *base = NamedWindow("Base", 0, 1);
    // Even rounds close the window by key and odd ones by mouse, as the two reach the button by
    // different paths.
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
            // The button's position is known only because the desktop was drawn above, which laid
            // the window out.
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
    // The digits repeat every ten columns, so a lost or doubled character at the wrap shows in the
    // dump. 90 characters are more than the 80 columns of a row.
    for (int i = 0; title.size() < 90; ++i)
    {
        title += std::to_string(i % 10);
    }
    TXT_SetDesktopTitle(title.c_str());
    TXT_DrawDesktop();
    // Clearing the title does not touch the cells already drawn, so the dump below still holds it.
    TXT_SetDesktopTitle(nullptr);
    ExpectGolden(ScreenDump(Area{0, 0, 80, 3}, true));
}

TEST_F(DesktopTest, TheHelpIndicatorLightsUpUnderThePointer)
{
    txt_window_t *window = NamedWindow("Window", 30, 8);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup"));
    // The indicator begins at column 71 and reaches the right edge. The cases are the column just
    // before it, its two ends, and the row below it.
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
        // The highlight follows the pointer only when the desktop is drawn, so each move needs a
        // drawing of its own.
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
    // The first click is one column too far left and the second uses the wrong button, so only the
    // third may open the page and the list holds a single entry.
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
    // The keys must be gone, not left in the queue for a window opened later.
    EXPECT_EQ(txt_test::ReadKeys(), std::vector<int>{});
}

TEST_F(DesktopTest, ClosingTheLastWindowEndsTheMainLoop)
{
    NamedWindow("Only", 10, 5);
    // Escape closes the window, and the loop ends because none is left; nothing here calls
    // TXT_ExitMainLoop.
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

// Shared by the key listener and the wake function through their user data, so that keys can be
// set against passes.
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

// Each call queues one key for the next pass and asks to be called again
// at once; the fifth ends the loop.
int WakeOnKey(void *user_data)
{
    auto *passes = static_cast<Passes *>(user_data);
    if (++passes->calls == 5)
    {
        TXT_ExitMainLoop();
    }
    // The fifth call queues a key too. No pass is left to take it, so the test has to flush it.
    txt_test::PushKey(SDL_SCANCODE_SPACE);
    return 0;
}

TEST_F(DesktopTest, TheWakeFunctionRunsOncePerPass)
{
    Passes passes;
    txt_window_t *window = NamedWindow("Periodic", 10, 5);
    TXT_SetKeyListener(window, CountKey, &passes);
    TXT_SetWakeCallback(WakeOnKey, &passes, -1);
    for (int i = 0; i < 3; ++i)
    {
        txt_test::PushKey(SDL_SCANCODE_SPACE);
    }

    TXT_GUIMainLoop();
    TXT_SetWakeCallback(nullptr, nullptr, -1);
    // the first pass took the three queued keys, each later one the key of
    // the call before it
    EXPECT_EQ(passes.calls, 5);
    EXPECT_EQ(passes.keys, 3 + 4);
    txt_test::FlushEvents();
}

// A script for the wake function: on each call the step of that number
// runs (if any), the loop goes on at once, and after the last step it ends.
struct Script
{
    // An empty function stands for a pass in which nothing happens, which is what resize() fills
    // the list with.
    std::vector<std::function<void()>> steps;
    size_t calls = 0;
};

int RunScript(void *user_data)
{
    auto *script = static_cast<Script *>(user_data);
    // The count goes up before the step runs, so the call that runs the last step also ends the
    // loop: with six steps that is the sixth call.
    const size_t step = script->calls++;
    if (step < script->steps.size() && script->steps[step])
    {
        script->steps[step]();
    }
    if (script->calls >= script->steps.size())
    {
        TXT_ExitMainLoop();
    }
    return 0;
}

void RunLoopWith(Script &script, int fd = -1)
{
    TXT_SetWakeCallback(RunScript, &script, fd);
    TXT_GUIMainLoop();
    // The desktop holds a pointer to the caller's script, so the callback must be gone before the
    // script is.
    TXT_SetWakeCallback(nullptr, nullptr, -1);
}

TEST_F(DesktopTest, APassThatChangedNothingNeitherMeasuresNorDraws)
{
    txt_test::probe_t *probe = txt_test::NewFixedProbe("P", &log);
    txt_label_t *label = TXT_NewLabel("before");
    txt_test::OpenWindowWith({probe, label}, 10, 5);
    // Opening the window has already measured and drawn the probe; only what the loop adds to
    // these counts matters.
    const int measured = probe->measured, drawn = probe->drawn;

    Script script;
    script.steps.resize(6);
    // Idle passes lie on both sides of the change, so a loop that drew on every pass would be
    // caught by the count.
    script.steps[3] = [&] { TXT_SetLabel(label, "after, and longer"); };
    RunLoopWith(script);

    // drawn once, after the label changed; its table measured the label's
    // row again then, not the probe's
    EXPECT_EQ(probe->drawn - drawn, 1);
    EXPECT_EQ(probe->measured - measured, 0);
    EXPECT_NE(ScreenDump().find("after, and longer"), std::string::npos);
}

TEST_F(DesktopTest, AConditionalShowsTheValueItsVariableTakesWithoutInput)
{
    int mode = 0;
    txt_conditional_t *conditional = TXT_NewConditional(&mode, 1, TXT_NewLabel("Shown in mode 1"));
    txt_test::OpenWindowWith({TXT_NewLabel("Mode"), conditional}, 10, 5);

    Script script;
    script.steps.resize(3);
    // The change comes in the first call so that passes remain in which the loop can notice it and
    // draw. Nothing tells the desktop that the int has changed.
    script.steps[0] = [&] { mode = 1; };
    RunLoopWith(script);
    EXPECT_NE(ScreenDump().find("Shown in mode 1"), std::string::npos);

    // This resets the call count as well. With the old count of 3 the new script would end at once
    // without running a step.
    script = {};
    script.steps.resize(3);
    script.steps[0] = [&] { mode = 0; };
    RunLoopWith(script);
    EXPECT_EQ(ScreenDump().find("Shown in mode 1"), std::string::npos);
}

// Pushes a key from SDL's timer thread: the loop's wait ends by it if
// nothing else ended it first.
Uint32 PushGuardKey(Uint32, void *)
{
    txt_test::PushKey(SDL_SCANCODE_G);
    // Zero tells SDL not to run the timer again.
    return 0;
}

TEST_F(DesktopTest, ADescriptorThatBecomesReadableEndsTheWait)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Passes passes;
    txt_window_t *window = NamedWindow("Waits", 10, 5);
    TXT_SetKeyListener(window, CountKey, &passes);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    // a loop that never wakes for the descriptor fails, but does not hang
    const SDL_TimerID guard = SDL_AddTimer(10000, PushGuardKey, nullptr);

    // The callback must be a plain function pointer, so its lambda can capture nothing and gets
    // the descriptors and results through this struct.
    struct Wake
    {
        int fds[2];
        int calls = 0;
        bool read = false;
    } wake{{fds[0], fds[1]}};
    TXT_SetWakeCallback(
        [](void *user_data)
        {
            auto *wake = static_cast<Wake *>(user_data);
            if (++wake->calls == 1)
            {
                // written before the wait begins: it must end it at once
                EXPECT_EQ(write(wake->fds[1], "x", 1), 1);
                // Lets the loop go on to its wait with the byte already in the pipe.
                return -1;
            }
            char byte;
            wake->read = read(wake->fds[0], &byte, 1) == 1;
            TXT_ExitMainLoop();
            return -1;
        },
        &wake, fds[0]);
    TXT_GUIMainLoop();
    TXT_SetWakeCallback(nullptr, nullptr, -1);
    // Stopped before later tests run, so that its key cannot turn up in one of them; a key pushed
    // just before this is dropped by the flush at the end.
    SDL_RemoveTimer(guard);
    SDL_QuitSubSystem(SDL_INIT_TIMER);

    // One call before the wait and one after it. The guard's key would also lead to a second call,
    // so only the key count tells the two apart.
    EXPECT_EQ(wake.calls, 2);
    EXPECT_TRUE(wake.read);
    EXPECT_EQ(passes.keys, 0) << "the wait ended by the guard's key";
    close(fds[0]);
    close(fds[1]);
    txt_test::FlushEvents();
}

int CountCall(void *user_data)
{
    ++*static_cast<int *>(user_data);
    return -1;
}

// Stands for the wait: the user presses Escape.
void PressEscapeInstead(int)
{
    txt_test::PushKey(SDL_SCANCODE_ESCAPE);
}

// What one run of the program leaves on the desktop is gone for the next.
TEST_F(DesktopTest, AResetClosesEveryWindowTopmostFirstAndClearsTheRest)
{
    // Both entries write to one log, which makes the order of closing visible.
    txt_test::LogEntry lower{&log, "lower closed"}, upper{&log, "upper closed"};
    TXT_SignalConnect(NamedWindow("Lower", 10, 5), "closed", txt_test::LogCallback, &lower);
    TXT_SignalConnect(NamedWindow("Upper", 20, 8), "closed", txt_test::LogCallback, &upper);
    TXT_SetDesktopTitle("Left over");
    int calls = 0;
    TXT_SetWakeCallback(CountCall, &calls, -1);

    TXT_ResetDesktop();
    EXPECT_EQ(log, (Log{"upper closed", "lower closed"}));
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
    TXT_DrawDesktop();
    EXPECT_EQ(txt_test::Row(0, 0, 12), std::string(12, ' ') + "\n");

    // the main loop of the next run, through a wait, calls no function of
    // the old one
    NamedWindow("Next", 10, 5);
    // The space gives the loop one pass with input. The queue is then empty, so the loop turns to
    // the wait source, whose Escape closes the window and ends the loop. A wake function left from
    // before the reset would have been called on the way.
    txt_test::PushKey(SDL_SCANCODE_SPACE);
    TXT_SetWaitSource(PressEscapeInstead);
    TXT_GUIMainLoop();
    TXT_SetWaitSource(nullptr);
    EXPECT_EQ(calls, 0);
}

// Uses no fixture, so there is no screen until the block below makes one. The title and the window
// have to be kept until then.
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
    // The screen went away with the block, but the window outlives it and must still close
    // properly.
    TXT_CloseWindow(window);
    TXT_SetDesktopTitle(nullptr);
}

} // namespace
