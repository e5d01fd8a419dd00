/*
 * Checks the layer between the text-mode screen functions and the back end that carries them out.
 * Most tests install a fake back end whose functions write to one global record, then compare that
 * record with what the public calls should have passed on. The back end is chosen before the
 * screen starts and put back to the default after it stops. The last tests use the real back ends,
 * for the clipboard and for deciding whether the desktop can open pages.
 */
#include "txt_screen.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "txt_curses.h"
#include "txt_desktop.h"
#include "txt_sdl.h"
#include "txt_sdl_backend.h"
#include "txt_test_harness.h"

namespace
{

using namespace txt_test;

// A back end that records what the screen interface asks of it.
struct recorded_t
{
    // Holds the calls in order, so that tests can compare the whole sequence and notice extra
    // ones.
    std::vector<std::string> calls;
    std::string title;
    // Left, top, right and bottom of the last area; -1 until something is presented.
    int present[4] = {-1, -1, -1, -1};
    bool pending = false;
    int watched_fd = -1;
};
// Global because the back end's functions are plain pointers that get no object to write to.
recorded_t recorded;

bool FakeStart(void)
{
    recorded.calls.push_back("start");
    return true;
}
void FakeStop(void)
{
    recorded.calls.push_back("stop");
}
void FakePresent(const unsigned char *, int x1, int y1, int x2, int y2)
{
    recorded.calls.push_back("present");
    const int area[4] = {x1, y1, x2, y2};
    // Only the latest area is kept, so it has to be checked after each update.
    std::copy(area, area + 4, recorded.present);
}
void FakeSetColor(txt_color_t, int, int, int)
{
    recorded.calls.push_back("set_color");
}
void FakeSetTitle(const char *title)
{
    // Kept apart from calls, so that a title does not show up in the expected sequences.
    recorded.title = title;
}
void FakeSuspend(void)
{
    recorded.calls.push_back("suspend");
}
void FakeResume(void)
{
    recorded.calls.push_back("resume");
}
int FakeGetChar(void)
{
    return -1;
}
void FakeWait(int) {}
bool FakeInputPending(void)
{
    // Answers with whatever the test has put in the record.
    return recorded.pending;
}
void FakeWatchFd(int fd)
{
    recorded.watched_fd = fd;
}
void FakeSetInputMode(txt_input_mode_t) {}
bool FakeModifier(txt_modifier_t)
{
    return false;
}
void FakeMouse(int *x, int *y)
{
    *x = *y = 0;
}

const txt_screen_backend_t fake_backend = {
    .reports_every_key = false,
    .on_display = false,
    .start = FakeStart,
    .stop = FakeStop,
    .present = FakePresent,
    .set_color = FakeSetColor,
    .set_title = FakeSetTitle,
    .suspend = FakeSuspend,
    .resume = FakeResume,
    .get_char = FakeGetChar,
    .wait = FakeWait,
    .input_pending = FakeInputPending,
    .watch_fd = FakeWatchFd,
    .set_input_mode = FakeSetInputMode,
    .get_modifier_state = FakeModifier,
    .get_mouse_position = FakeMouse,
    .get_clipboard = nullptr,
    .set_clipboard = nullptr,
};

// The fake back end chosen and started for the life of the object.
class ScopedFakeScreen
{
  public:
    ScopedFakeScreen()
    {
        // Cleared before the start, so that the record begins with "start" and holds nothing from
        // an earlier test.
        recorded = {};
        TXT_SetScreenBackend(&fake_backend);
        ok_ = TXT_Init();
    }
    ~ScopedFakeScreen()
    {
        // The shutdown must come while the fake is still chosen, or its stop function would not be
        // the one called.
        TXT_Shutdown();
        TXT_SetScreenBackend(nullptr);
        // A title outlives the screen, as it may be set before the start, so it is removed for the
        // tests that follow.
        TXT_SetWindowTitle(nullptr);
    }
    // A copy would shut the screen down a second time.
    ScopedFakeScreen(const ScopedFakeScreen &) = delete;
    ScopedFakeScreen &operator=(const ScopedFakeScreen &) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_;
};

TEST(ScreenInterfaceTest, TheChosenBackEndRunsTheScreenAndGetsTheTitleSetBeforeItStarted)
{
    TXT_SetWindowTitle("Before the start");
    {
        // The inner block ends the screen, so that the stop and the missing screen data can be
        // checked after it.
        ScopedFakeScreen screen;
        ASSERT_TRUE(screen.ok());
        EXPECT_EQ(recorded.title, "Before the start");
        ASSERT_NE(TXT_GetScreenData(), nullptr);
        EXPECT_EQ(TXT_GetScreenData()[0], 0);
        EXPECT_FALSE(TXT_ScreenReportsEveryKey());
    }
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(TXT_GetScreenData(), nullptr);
}

TEST(ScreenInterfaceTest, AnUpdateHandsTheBackEndTheAreaClampedToTheScreen)
{
    ScopedFakeScreen screen;
    // The right and bottom edges lie one past the area. In the first row x runs from -5 to 95 and
    // becomes 0 to 80, and y from 20 to 30 becomes 20 to 25. In the last row x + w does not fit in
    // an int, and the result must still be an empty area at column 80.
    const struct
    {
        int x, y, w, h;
        int expected[4];
    } cases[] = {
        {-5, 20, 100, 10, {0, 20, 80, 25}},
        {0, 0, 80, 25, {0, 0, 80, 25}},
        {79, 24, 1, 1, {79, 24, 80, 25}},
        {2147483000, 0, 2147483000, 1, {80, 0, 80, 1}},
    };
    for (const auto &c : cases)
    {
        TXT_UpdateScreenArea(c.x, c.y, c.w, c.h);
        EXPECT_EQ(std::vector<int>(recorded.present, recorded.present + 4),
                  std::vector<int>(c.expected, c.expected + 4))
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST(ScreenInterfaceTest, WhileSuspendedNothingIsPresentedAndResumingAsksForTheScreenAgain)
{
    ScopedFakeScreen screen;
    TXT_SuspendScreen();
    TXT_UpdateScreen();
    // The second suspend and the second resume must not reach the back end, and neither may the
    // update made in between.
    TXT_SuspendScreen();
    TXT_ResumeScreen();
    TXT_ResumeScreen();
    TXT_UpdateScreen();

    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"start", "suspend", "resume", "present"}));
}

TEST(ScreenInterfaceTest, PaletteEntriesOutsideTheSixteenNeverReachTheBackEnd)
{
    ScopedFakeScreen screen;
    // Valid entries run from 0 to 15, so these two lie just outside either end; only the blue one
    // is passed on.
    TXT_SetColor(static_cast<txt_color_t>(16), 1, 2, 3);
    TXT_SetColor(static_cast<txt_color_t>(-1), 1, 2, 3);
    TXT_SetColor(TXT_COLOR_BLUE, 1, 2, 3);

    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"start", "set_color"}));
}

int WakeLater(void *)
{
    return -1;
}

// Each back end waits on the wake function's descriptor in its own way.
TEST(ScreenInterfaceTest, TheBackEndWatchesTheWakeFunctionsDescriptorWhileItIsInstalled)
{
    ScopedFakeScreen screen;
    // 7 is just a number to be recorded by the fake, not an open descriptor.
    TXT_SetWakeCallback(WakeLater, nullptr, 7);
    EXPECT_EQ(recorded.watched_fd, 7);
    // Without a function there is nothing to wake, so the back end is told -1 even though 7 is
    // passed again.
    TXT_SetWakeCallback(nullptr, nullptr, 7);
    EXPECT_EQ(recorded.watched_fd, -1);
}

TEST(ScreenInterfaceTest, PendingInputIsTheBackEndsAnswer)
{
    ScopedFakeScreen screen;
    EXPECT_EQ(TXT_InputPending(), 0);
    recorded.pending = true;
    EXPECT_EQ(TXT_InputPending(), 1);
}

TEST(ScreenInterfaceTest, WithoutAClipboardSlotThereIsNoClipboard)
{
    ScopedFakeScreen screen;
    // The fake leaves both clipboard slots null, which callers see as no text and a failed set.
    EXPECT_EQ(TXT_GetClipboardText(), nullptr);
    EXPECT_EQ(TXT_SetClipboardText("text"), 0);
}

TEST(ScreenInterfaceTest, TheWindowsClipboardHoldsWhatWasSet)
{
    ScopedScreen screen;
    ASSERT_TRUE(screen.ok());
    ASSERT_EQ(TXT_SetClipboardText("Zoë's server"), 1);

    // The caller owns the returned text, and the pointer releases it with free even when a check
    // below fails.
    std::unique_ptr<char, decltype(&free)> text(TXT_GetClipboardText(), free);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "Zoë's server");
}

TEST(ScreenInterfaceTest, TheDesktopCanShowPagesFromAWindowOrWhereThereIsADisplay)
{
    // A window can always show pages, whatever the environment says. A terminal needs one of the
    // two display variables, and an empty one counts the same as none.
    const struct
    {
        const txt_screen_backend_t *backend;
        const char *display;
        const char *wayland;
        int expected;
    } cases[] = {
        {&txt_sdl_backend, nullptr, nullptr, 1},
        {&txt_curses_backend, nullptr, nullptr, 0},
        {&txt_curses_backend, "", "", 0},
        {&txt_curses_backend, ":7", nullptr, 1},
        {&txt_curses_backend, nullptr, "wayland-0", 1},
    };
    for (const auto &c : cases)
    {
        // Both variables are controlled in every row, as the machine running the tests may have
        // its own.
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        // Choosing the back end is enough for this question; it is never started.
        TXT_SetScreenBackend(c.backend);
        EXPECT_EQ(TXT_CanOpenWithDesktop(), c.expected)
            << (c.backend == &txt_sdl_backend ? "window " : "terminal ")
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
    }
    TXT_SetScreenBackend(nullptr);
}

} // namespace
