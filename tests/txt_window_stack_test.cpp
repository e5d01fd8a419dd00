/*
 * Checks which window is active as windows open and close in different orders. The newest window
 * still open is expected to be active and to hold the focus, so closing one further down changes
 * nothing, while closing the top one hands both to the next below.
 */
#include "txt_window_stack.h"

#include <vector>

#include <gtest/gtest.h>

#include "txt_desktop.h"
#include "txt_test_harness.h"
#include "txt_window.h"

namespace
{

using WindowStackTest = txt_test::DesktopTest;

TEST_F(WindowStackTest, TheLastOpenedWindowIsActiveAndFocused)
{
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
    txt_window_t *a = TXT_NewWindow("A");
    txt_window_t *b = TXT_NewWindow("B");
    txt_window_t *c = TXT_NewWindow("C");
    EXPECT_EQ(TXT_GetActiveWindow(), c);
    // The flags are added up to show that exactly one window has the focus, not merely that the
    // top one has it.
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

TEST_F(WindowStackTest, TheStackGrowsPastAHundredAndTwentyEightWindows)
{
    std::vector<txt_window_t *> windows;
    for (int i = 0; i < 300; ++i)
    {
        windows.push_back(TXT_NewWindow("Many"));
    }
    EXPECT_EQ(TXT_GetActiveWindow(), windows.back());
    TXT_DrawDesktop();
    // the middle ones first, then the rest from the top down
    for (size_t i = 100; i < 200; ++i)
    {
        TXT_CloseWindow(windows[i]);
    }
    EXPECT_EQ(TXT_GetActiveWindow(), windows.back());
    // Stopping at 200 leaves windows 0 to 99, as 100 to 199 are already closed, so window 99 ends
    // on top.
    for (size_t i = 299; i >= 200; --i)
    {
        TXT_CloseWindow(windows[i]);
    }
    EXPECT_EQ(TXT_GetActiveWindow(), windows[99]);
    EXPECT_TRUE(windows[99]->table.widget.focused);
}

} // namespace
