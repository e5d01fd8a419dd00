/*
 * Checks the text-mode field that binds an action to a key. The field writes the key code to an
 * int, where 0 means none, and sends "set" when a new key is stored, unless Shift was held while
 * opening the prompt. While the prompt is open, keys are read by position instead of by symbol,
 * and the tests probe that mode with a key whose position and symbol differ. Each way of closing
 * the prompt must bring the normal mode back, or later typing would come out wrong.
 */
#include "txt_keyinput.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Log;
using txt_test::LogEntry;

// A window holding one key input on key, which starts as F.
class KeyInputTest : public txt_test::DesktopTest
{
  protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        window = TXT_NewWindow("Keys");
        input = TXT_NewKeyInput(&key);
        TXT_AddWidget(window, input);
        // Connected once for the life of the window; tests clear the log instead of connecting
        // again.
        TXT_SignalConnect(input, "set", txt_test::LogCallback, &set);
        TXT_DrawDesktop();
    }

    // The key input drawn in its window, as text.
    std::string Drawn() const
    {
        // Key changes made directly in a test show up only after a new draw.
        TXT_DrawDesktop();
        return txt_test::Row(input->widget.y, input->widget.x, 8);
    }

    // The prompt is a window of its own that becomes the active one, so any active window but ours
    // counts as the prompt.
    bool PromptIsOpen() const { return TXT_GetActiveWindow() != window; }

    int key = 'f';
    Log log;
    LogEntry set{&log, "set"};
    txt_window_t *window = nullptr;
    txt_key_input_t *input = nullptr;
};

// The key code that the key at the position of Q gives now, with the layout
// saying it is A: 'a' in normal mode, 'q' in raw mode.
int KeyAtQ()
{
    // Position Q and symbol A disagree on purpose, as on a French layout, so the result tells
    // which of the two was used.
    txt_test::PushKey(SDL_SCANCODE_Q, SDLK_a);
    std::vector<int> keys = txt_test::ReadKeys();
    // Anything but exactly one key gives -1, which matches neither expected letter.
    return keys.size() == 1 ? keys[0] : -1;
}

TEST_F(KeyInputTest, ShowsTheKeyNameOrNone)
{
    const struct
    {
        int key;
        const char *shown;
    } cases[] = {
        {0, "(none)  "},          {'f', "F       "},        {KEY_F1, "F1      "},
        {KEY_RSHIFT, "SHIFT   "}, {KEY_ESCAPE, "ESC     "},
    };
    for (const auto &c : cases)
    {
        key = c.key;
        EXPECT_EQ(Drawn(), std::string(c.shown) + "\n") << c.key;
    }
    TXT_CalcWidgetSize(input);
    // The field is 8 columns wide, which is why the expected texts are padded to 8.
    EXPECT_EQ(input->widget.w, 8u);
    EXPECT_EQ(input->widget.h, 1u);
    // bright white on the selection's grey
    EXPECT_EQ(txt_test::Cell(input->widget.x, input->widget.y)[1], 0x7f);
}

TEST_F(KeyInputTest, ThePromptReadsKeysByPositionUntilItCloses)
{
    TXT_WidgetKeyPress(input, KEY_ENTER);
    ASSERT_TRUE(PromptIsOpen());
    TXT_DrawDesktop();
    EXPECT_NE(txt_test::ScreenDump().find("Press the new key..."), std::string::npos);
    // The probe reads its key straight from the queue, so the prompt does not get it and stays
    // open.
    EXPECT_EQ(KeyAtQ(), 'q');

    txt_test::PressKey(SDL_SCANCODE_Q);
    EXPECT_FALSE(PromptIsOpen());
    EXPECT_EQ(key, 'q');
    EXPECT_EQ(KeyAtQ(), 'a');
}

// However the prompt is opened and closed, the key is stored only when one
// was pressed, "set" follows it unless Shift was held at the opening, and
// keys are read by their symbols again afterwards.
TEST_F(KeyInputTest, EveryWayOfClosingThePromptEndsRawInput)
{
    // Each row gives the way to open the prompt, an action to perform while it is open, and the
    // key and log expected afterwards. A row opened by a click has no use for held.
    const struct
    {
        const char *name;
        bool by_click;
        SDL_Keymod held;
        std::function<void()> answer;
        int key;
        Log log;
    } cases[] = {
        {"a key", false, KMOD_NONE, [] { txt_test::PressKey(SDL_SCANCODE_G); }, 'g', {"set"}},
        {"a key, opened by a click",
         true,
         KMOD_NONE,
         [] { txt_test::PressKey(SDL_SCANCODE_G); },
         'g',
         {"set"}},
        {"a key with Shift held",
         false,
         KMOD_LSHIFT,
         [] { txt_test::PressKey(SDL_SCANCODE_G); },
         'g',
         {}},
        {"Shift itself",
         false,
         KMOD_NONE,
         [] { txt_test::PressKey(SDL_SCANCODE_RSHIFT); },
         KEY_RSHIFT,
         {"set"}},
        {"Escape", false, KMOD_NONE, [] { txt_test::PressKey(SDL_SCANCODE_ESCAPE); }, 'f', {}},
        {"the window's close button",
         false,
         KMOD_NONE,
         []
         {
             // The quit event ends only the prompt: the window below must be the active one
             // afterwards.
             txt_test::PushQuit();
             txt_test::DispatchAll();
         },
         'f',
         {}},
        {"a click on its action",
         false,
         KMOD_NONE,
         []
         {
             txt_window_t *prompt = TXT_GetActiveWindow();
             TXT_DrawDesktop();
             // The centre action is the prompt's own close action; it is clicked where the draw
             // above placed it.
             txt_widget_t *action = prompt->actions[TXT_HORIZ_CENTER];
             txt_test::ClickCell(action->x, action->y);
         },
         'f',
         {}},
        {"closed by the program",
         false,
         KMOD_NONE,
         [] { TXT_CloseWindow(TXT_GetActiveWindow()); },
         'f',
         {}},
    };
    for (const auto &c : cases)
    {
        // Back to F in each round, so that a prompt closed without a key is seen to leave 'f' in
        // place.
        key = 'f';
        log.clear();
        if (c.by_click)
        {
            txt_test::ClickCell(input->widget.x, input->widget.y);
        }
        else
        {
            txt_test::PressKey(SDL_SCANCODE_RETURN, c.held);
        }
        ASSERT_TRUE(PromptIsOpen()) << c.name;
        c.answer();
        EXPECT_FALSE(PromptIsOpen()) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
        EXPECT_EQ(KeyAtQ(), 'a') << c.name;
    }
}

TEST_F(KeyInputTest, BackspaceAndDeleteClearWithoutUsingTheKey)
{
    for (int clear : {KEY_BACKSPACE, KEY_DEL})
    {
        key = 'f';
        // The field clears the key yet returns 0, leaving the press to be handled by others; only
        // opening the prompt returns 1.
        EXPECT_EQ(TXT_WidgetKeyPress(input, clear), 0);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(Drawn(), "(none)  \n");
    }
    EXPECT_EQ(TXT_WidgetKeyPress(input, 'x'), 0);
    EXPECT_EQ(TXT_WidgetKeyPress(input, KEY_ENTER), 1);
    // Clearing a key sends no "set", and neither does merely opening the prompt.
    EXPECT_TRUE(log.empty());
}

TEST_F(KeyInputTest, OnlyTheLeftButtonOpensThePrompt)
{
    // The right click has to be tried first, since the left one leaves the prompt open.
    txt_test::ClickCell(input->widget.x, input->widget.y, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(PromptIsOpen());
    txt_test::ClickCell(input->widget.x, input->widget.y);
    EXPECT_TRUE(PromptIsOpen());
}

} // namespace
