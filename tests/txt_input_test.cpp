#include "txt_input.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "txt_sdl.h"
#include "txt_test_harness.h"

namespace
{

using namespace txt_test;
using Keys = std::vector<int>;

const char *ModeName(txt_input_mode_t mode)
{
    return mode == TXT_INPUT_NORMAL ? "normal" : mode == TXT_INPUT_RAW ? "raw" : "text";
}

TEST_F(ScreenTest, TranslatesKeyPressesInEachMode)
{
    // the codes in normal, raw and text mode; -1: the press gives nothing
    const struct
    {
        SDL_Scancode scancode;
        SDL_Keycode sym; // SDLK_UNKNOWN: the US layout's symbol
        int normal, raw, text;
    } cases[] = {
        {SDL_SCANCODE_A, SDLK_UNKNOWN, 'a', 'a', -1},
        // a French layout: the key at the position of Q types a
        {SDL_SCANCODE_Q, SDLK_a, 'a', 'q', -1},
        // ... and the key of 2 an accented letter, no key code
        {SDL_SCANCODE_2, 0xe9, '2', '2', -1},
        {SDL_SCANCODE_KP_8, SDLK_KP_8, KEY_UPARROW, KEY_UPARROW, -1},
        {SDL_SCANCODE_KP_8, SDLK_UP, KEY_UPARROW, KEY_UPARROW, -1},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, KEY_KEYPAD5, KEY_KEYPAD5, -1},
        {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, '-', '-', -1},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KEY_ENTER, KEY_ENTER, -1},
        {SDL_SCANCODE_UP, SDLK_UNKNOWN, KEY_UPARROW, KEY_UPARROW, -1},
        // the keys that edit a field come in text mode too, the keypad's not
        {SDL_SCANCODE_LEFT, SDLK_UNKNOWN, KEY_LEFTARROW, KEY_LEFTARROW, KEY_LEFTARROW},
        {SDL_SCANCODE_RIGHT, SDLK_UNKNOWN, KEY_RIGHTARROW, KEY_RIGHTARROW, KEY_RIGHTARROW},
        {SDL_SCANCODE_HOME, SDLK_UNKNOWN, KEY_HOME, KEY_HOME, KEY_HOME},
        {SDL_SCANCODE_END, SDLK_UNKNOWN, KEY_END, KEY_END, KEY_END},
        {SDL_SCANCODE_DELETE, SDLK_UNKNOWN, KEY_DEL, KEY_DEL, KEY_DEL},
        {SDL_SCANCODE_KP_4, SDLK_KP_4, KEY_LEFTARROW, KEY_LEFTARROW, -1},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 0, -1},
        {SDL_SCANCODE_RETURN, SDLK_UNKNOWN, KEY_ENTER, KEY_ENTER, KEY_ENTER},
        {SDL_SCANCODE_ESCAPE, SDLK_UNKNOWN, KEY_ESCAPE, KEY_ESCAPE, KEY_ESCAPE},
        {SDL_SCANCODE_BACKSPACE, SDLK_UNKNOWN, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE},
        {SDL_SCANCODE_TAB, SDLK_UNKNOWN, KEY_TAB, KEY_TAB, -1},
        // the function keys type nothing: a window's actions take them
        {SDL_SCANCODE_F1, SDLK_UNKNOWN, KEY_F1, KEY_F1, KEY_F1},
        {SDL_SCANCODE_F12, SDLK_UNKNOWN, KEY_F12, KEY_F12, KEY_F12},
        {SDL_SCANCODE_PAUSE, SDLK_UNKNOWN, KEY_PAUSE, KEY_PAUSE, -1},
        {SDL_SCANCODE_LCTRL, SDLK_UNKNOWN, KEY_RCTRL, KEY_RCTRL, -1},
        {SDL_SCANCODE_RSHIFT, SDLK_UNKNOWN, KEY_RSHIFT, KEY_RSHIFT, -1},
        {SDL_SCANCODE_LALT, SDLK_UNKNOWN, KEY_RALT, KEY_RALT, -1},
        {SDL_SCANCODE_NONUSHASH, SDLK_UNKNOWN, 0, 0, -1},
        {SDL_SCANCODE_KP_EQUALS, SDLK_KP_EQUALS, '=', '=', -1},
        {SDL_SCANCODE_LGUI, SDLK_UNKNOWN, 0, 0, -1},
    };
    for (txt_input_mode_t mode : {TXT_INPUT_NORMAL, TXT_INPUT_RAW, TXT_INPUT_TEXT})
    {
        TXT_SetInputMode(mode);
        for (const auto &c : cases)
        {
            SCOPED_TRACE(std::string(ModeName(mode)) + " " + SDL_GetScancodeName(c.scancode));
            int expected = mode == TXT_INPUT_NORMAL ? c.normal
                           : mode == TXT_INPUT_RAW  ? c.raw
                                                    : c.text;
            txt_test::PushKey(c.scancode, c.sym);
            txt_test::PushKeyUp(c.scancode);
            EXPECT_EQ(ReadKeys(), expected < 0 ? Keys{} : Keys{expected});
        }
    }
}

TEST(TxtTranslateScancode, CoversEveryScancode)
{
    EXPECT_EQ(TXT_TranslateScancode(SDL_SCANCODE_Z), 'z');
    EXPECT_EQ(TXT_TranslateScancode(SDL_SCANCODE_0), '0');
    EXPECT_EQ(TXT_TranslateScancode(SDL_SCANCODE_GRAVE), '`');
    EXPECT_EQ(TXT_TranslateScancode(SDL_SCANCODE_KP_0), KEY_INS);
    EXPECT_EQ(TXT_TranslateScancode(SDL_SCANCODE_KP_PERIOD), 0);
    EXPECT_EQ(TXT_TranslateScancode(SDL_SCANCODE_RCTRL), KEY_RCTRL);
    for (int sc : {-1, 104, 223, 231, INT_MAX, INT_MIN})
    {
        EXPECT_EQ(TXT_TranslateScancode(sc), 0) << sc;
    }
}

// Key bindings are stored as these codes, so every scancode is pinned: runs
// of consecutive scancodes from first, by their code numbers.
TEST(TxtTranslateScancode, GivesTheCodeOfEachKeyPosition)
{
    std::vector<int> letters_and_digits;
    for (char c : std::string("abcdefghijklmnopqrstuvwxyz1234567890"))
    {
        letters_and_digits.push_back(c);
    }
    const struct
    {
        int first;
        std::vector<int> codes;
    } runs[] = {
        {0, {0, 0, 0, 0}},
        {4, letters_and_digits},
        // Return, Escape, Backspace, Tab, Space, - = [ ] \, non-US #, ; ' ` , . /
        {40, {13, 27, 127, 9, 32, 45, 61, 91, 93, 92, 0, 59, 39, 96, 44, 46, 47}},
        // Caps Lock, F1-F12, Print Screen, Scroll Lock, Pause
        {57, {186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 215, 216, 217, 198, 255}},
        // Insert, Home, Page Up, Delete, End, Page Down, the arrows, Num Lock
        {73, {210, 199, 201, 211, 207, 209, 174, 172, 175, 173, 197}},
        // the keypad: / * - + Enter, 1-9, 0, period, three more, =
        {84,
         {47, 42, 45, 43, 13, 207, 175, 209, 172, 204, 174, 199, 173, 201, 210, 0, 0, 0, 0, 61}},
        {104, std::vector<int>(120, 0)},
        // Ctrl, Shift, Alt, GUI on the left, then on the right
        {224, {157, 182, 184, 0, 157, 182, 184, 0}},
        {232, std::vector<int>(24, 0)},
    };
    int scancode = 0;
    for (const auto &run : runs)
    {
        ASSERT_EQ(run.first, scancode);
        for (int code : run.codes)
        {
            EXPECT_EQ(TXT_TranslateScancode(scancode), code) << "scancode " << scancode;
            ++scancode;
        }
    }
    EXPECT_EQ(scancode, 256);
}

// SDL's text input stays on, so that a key that opens an editor is still
// followed by its text; only text mode takes it.
TEST_F(ScreenTest, TypedTextArrivesOnlyInTextMode)
{
    TXT_SetInputMode(TXT_INPUT_TEXT);
    EXPECT_TRUE(SDL_IsTextInputActive());
    for (const char *text : {"\xc3\xa9", "e", "\xe2\x82\xac", "ab"})
    {
        txt_test::PushText(text);
    }
    EXPECT_EQ(ReadKeys(), (Keys{617, 'e', 0x20ac + 384, 'a'}));

    for (txt_input_mode_t mode : {TXT_INPUT_NORMAL, TXT_INPUT_RAW})
    {
        TXT_SetInputMode(mode);
        EXPECT_TRUE(SDL_IsTextInputActive()) << ModeName(mode);
        txt_test::PushText("x");
        EXPECT_EQ(ReadKeys(), Keys{}) << ModeName(mode);
    }
}

TEST_F(ScreenTest, MouseMovesCountOnlyAcrossCells)
{
    txt_test::MoveMouseToCell(10, 5);
    EXPECT_EQ(ReadKeys(), Keys{0});
    int x, y;
    TXT_GetMousePosition(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 5);

    // the normal font's cells are 8x16 window units
    txt_test::MoveMouse(10 * 8 + 7, 5 * 16 + 15);
    EXPECT_EQ(ReadKeys(), Keys{});
    txt_test::MoveMouse(11 * 8, 5 * 16);
    EXPECT_EQ(ReadKeys(), Keys{0});
    TXT_GetMousePosition(&x, &y);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 5);
}

TEST_F(ScreenTest, MousePositionIsCentredScaledAndClamped)
{
    const struct
    {
        int win_w, win_h, mx, my, x, y;
    } cases[] = {
        // a window larger than the text screen shows it centred
        {800, 500, 80, 50, 0, 0},
        {800, 500, 87, 65, 0, 0},
        {800, 500, 88, 66, 1, 1},
        {800, 500, 719, 449, 79, 24},
        {800, 500, 0, 0, 0, 0},
        {800, 500, 799, 499, 79, 24},
        {800, 500, 400, 250, 40, 12},
        // 1920x1080 shows the 640x400 screen twice as large, at (320, 140)
        {1920, 1080, 320, 140, 0, 0},
        {1920, 1080, 335, 171, 0, 0},
        {1920, 1080, 336, 172, 1, 1},
        {1920, 1080, 320 + 2 * (10 * 8 + 4), 140 + 2 * (5 * 16 + 8), 10, 5},
        {1920, 1080, 1599, 939, 79, 24},
        {1920, 1080, 0, 0, 0, 0},
        {1920, 1080, 1919, 1079, 79, 24},
    };
    for (const auto &c : cases)
    {
        SDL_SetWindowSize(TXT_SDLWindow, c.win_w, c.win_h);
        txt_test::MoveMouse(c.mx, c.my);
        int x, y;
        TXT_GetMousePosition(&x, &y);
        EXPECT_EQ(x, c.x) << c.win_w << "x" << c.win_h << " at " << c.mx << "," << c.my;
        EXPECT_EQ(y, c.y) << c.win_w << "x" << c.win_h << " at " << c.mx << "," << c.my;
    }
}

TEST_F(ScreenTest, AltEnterAndF11SwitchFullScreenAndTypeNothing)
{
    ASSERT_FALSE(TXT_IsFullscreen());
    txt_test::PushKey(SDL_SCANCODE_F11);
    EXPECT_EQ(ReadKeys(), Keys{});
    EXPECT_TRUE(TXT_IsFullscreen());

    txt_test::SetModifiers(KMOD_LALT);
    txt_test::PushKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(ReadKeys(), Keys{});
    txt_test::SetModifiers(KMOD_NONE);
    EXPECT_FALSE(TXT_IsFullscreen());

    // a key being captured for a binding may be F11
    TXT_SetInputMode(TXT_INPUT_RAW);
    txt_test::PushKey(SDL_SCANCODE_F11);
    EXPECT_EQ(ReadKeys(), Keys{KEY_F11});
    EXPECT_FALSE(TXT_IsFullscreen());
    TXT_SetInputMode(TXT_INPUT_NORMAL);
}

TEST_F(ScreenTest, MouseButtonsWheelAndCloseGiveCodes)
{
    for (Uint8 button : {1, 3, 2, 4, 5, 6, 15, 16, 200})
    {
        txt_test::PushMouseButton(button);
    }
    EXPECT_EQ(ReadKeys(), (Keys{256, 257, 258, 259, 260, 261, 270}));

    txt_test::PushWheel(0, 1);
    txt_test::PushWheel(0, -3);
    txt_test::PushWheel(1, 0);
    txt_test::PushWheel(-2, 0);
    EXPECT_EQ(ReadKeys(), (Keys{259, 260, 260, 260}));

    txt_test::PushQuit();
    EXPECT_EQ(ReadKeys(), Keys{KEY_ESCAPE});
}

void CountCloseRequest(void *user_data)
{
    ++*static_cast<int *>(user_data);
}

// With a handler the window manager's close request runs it instead of
// giving Escape.
TEST_F(ScreenTest, ACloseRequestGoesToItsHandler)
{
    int requests = 0;

    TXT_SetCloseRequestHandler(CountCloseRequest, &requests);
    txt_test::PushQuit();
    EXPECT_EQ(ReadKeys(), Keys{});
    EXPECT_EQ(requests, 1);

    TXT_SetCloseRequestHandler(nullptr, nullptr);
    txt_test::PushQuit();
    EXPECT_EQ(ReadKeys(), Keys{KEY_ESCAPE});
    EXPECT_EQ(requests, 1);
}

int ConsumeKeyPresses(SDL_Event *event, void *user_data)
{
    auto *seen = static_cast<std::vector<Uint32> *>(user_data);
    seen->push_back(event->type);
    return event->type == SDL_KEYDOWN;
}

TEST_F(ScreenTest, EventHookSeesEveryEventFirst)
{
    std::vector<Uint32> seen;
    TXT_SDL_SetEventCallback(ConsumeKeyPresses, &seen);
    txt_test::PushKey(SDL_SCANCODE_A);
    txt_test::PushKeyUp(SDL_SCANCODE_A);
    txt_test::PushMouseButton(SDL_BUTTON_LEFT);
    EXPECT_EQ(ReadKeys(), Keys{TXT_MOUSE_LEFT});
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEBUTTONDOWN}));

    TXT_SDL_SetEventCallback(nullptr, nullptr);
    txt_test::PushKey(SDL_SCANCODE_A);
    EXPECT_EQ(ReadKeys(), Keys{'a'});
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ScreenTest, ModifiersCoverBothKeys)
{
    const struct
    {
        SDL_Keymod mod;
        int shift, ctrl, alt;
    } cases[] = {
        {KMOD_NONE, 0, 0, 0},
        {KMOD_LSHIFT, 1, 0, 0},
        {KMOD_RSHIFT, 1, 0, 0},
        {KMOD_LCTRL, 0, 1, 0},
        {KMOD_RCTRL, 0, 1, 0},
        {KMOD_LALT, 0, 0, 1},
        {KMOD_RALT, 0, 0, 1},
        {KMOD_CAPS, 0, 0, 0},
        {static_cast<SDL_Keymod>(KMOD_RSHIFT | KMOD_LALT), 1, 0, 1},
    };
    for (const auto &c : cases)
    {
        txt_test::SetModifiers(c.mod);
        EXPECT_EQ(TXT_GetModifierState(TXT_MOD_SHIFT), c.shift) << c.mod;
        EXPECT_EQ(TXT_GetModifierState(TXT_MOD_CTRL), c.ctrl) << c.mod;
        EXPECT_EQ(TXT_GetModifierState(TXT_MOD_ALT), c.alt) << c.mod;
        EXPECT_EQ(TXT_GetModifierState(TXT_NUM_MODIFIERS), 0) << c.mod;
    }
}

TEST_F(ScreenTest, NamesKeys)
{
    const struct
    {
        int key;
        const char *name;
    } cases[] = {
        {KEY_BACKSPACE, "BACKSP"}, // SDL says "Backspace": too long
        {'*', "??42"},             // "Keypad *": too long, and not in the table
        {256, "??256"},
        {-1, "?"
             "?-1"},
        {KEY_ENTER, "ENTER"},
        {KEY_ESCAPE, "ESC"},
        {'a', "A"},
        {'1', "1"},
        {' ', "SPACE"},
        {'-', "-"},
        {'\\', "\\"},
        {KEY_UPARROW, "UP"},
        {KEY_PGDN, "PGDN"}, // "PageDown"
        {KEY_KEYPAD5, "NUM5"},
        {KEY_F1, "F1"},
        {KEY_RCTRL, "CTRL"}, // no scancode below 104 gives it
        {KEY_RALT, "ALT"},
        {KEY_RSHIFT, "SHIFT"},
        {KEY_NUMLOCK, "NUMLCK"},
        // SDL's names are too long for these
        {KEY_SCRLCK, "SCRLCK"},
        {KEY_PRTSCR, "PRTSC"},
        {KEY_CAPSLOCK, "CAPS"},
        // ... and short enough for these, in upper case
        {KEY_PGUP, "PAGEUP"},
        {KEY_INS, "INSERT"},
        {KEY_DEL, "DELETE"},
        {KEY_HOME, "HOME"},
        {KEY_RIGHTARROW, "RIGHT"},
        {KEY_F12, "F12"},
        {617, "??617"},
    };
    for (const auto &c : cases)
    {
        char buf[20];
        TXT_GetKeyDescription(c.key, buf, sizeof(buf));
        EXPECT_STREQ(buf, c.name) << c.key;
    }

    char small[3];
    TXT_GetKeyDescription(KEY_BACKSPACE, small, sizeof(small));
    EXPECT_STREQ(small, "BA");
    TXT_GetKeyDescription(12345, small, sizeof(small));
    EXPECT_STREQ(small, "??");
    char untouched[2] = {'x', 'y'};
    TXT_GetKeyDescription('a', untouched, 0);
    EXPECT_EQ(untouched[0], 'x');
}

// The waits TXT_Sleep would make, recorded instead of made.
std::vector<int> waits;

void RecordWait(int timeout_ms)
{
    waits.push_back(timeout_ms);
}

class SleepTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        waits.clear();
        TXT_SetWaitSource(RecordWait);
    }

    void TearDown() override
    {
        TXT_SetWaitSource(nullptr);
        ScreenTest::TearDown();
    }

    // The wait of one TXT_Sleep(timeout), or -1 for none.
    static int WaitOf(int timeout)
    {
        waits.clear();
        TXT_Sleep(timeout);
        EXPECT_LE(waits.size(), 1u);
        return waits.empty() ? -1 : waits[0];
    }
};

TEST_F(ScreenTest, SleepEndsAtInput)
{
    txt_test::PushKey(SDL_SCANCODE_A);
    const Uint64 start = SDL_GetTicks64();
    TXT_Sleep(0);
    TXT_Sleep(5000);
    // far below the time-out: the key ended both waits
    EXPECT_LT(SDL_GetTicks64() - start, 1000u);
    EXPECT_EQ(ReadKeys(), Keys{'a'});
}

TEST_F(SleepTest, WaitsAsLongAsAskedOrWithoutLimitOrNotAtAll)
{
    EXPECT_EQ(WaitOf(0), 0);
    EXPECT_EQ(WaitOf(20), 20);
    EXPECT_EQ(WaitOf(-5), -1);
}

TEST_F(SleepTest, WakesForTheNextBlinkChange)
{
    TXT_GetScreenData()[1] = 0x9e;
    txt_test::ScopedTicks clock(240);

    // 10 ms before the change, a longer wait or one without limit is cut to
    // 11 ms, a shorter one stays as it is
    const struct
    {
        uint32_t ticks;
        int timeout;
        int wait;
    } cases[] = {
        {240, 0, 11}, {240, 1000, 11}, {240, 5, 5}, {0, 30, 30}, {0, 0, 251}, {249, 0, 2},
    };
    for (const auto &c : cases)
    {
        clock.Set(c.ticks);
        EXPECT_EQ(WaitOf(c.timeout), c.wait) << c.ticks << " " << c.timeout;
    }
}

} // namespace
