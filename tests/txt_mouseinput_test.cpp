/*
 * Checks the text-mode field that binds an action to a mouse button. Buttons count from 0 in the
 * variable and from 1 on the screen, with -1 for none. The prompt takes mouse presses and wheel
 * turns, stores the button, and sends "set" unless Shift was held at the opening. Its own close
 * action is the exception: a left click there closes it without storing anything, while other
 * buttons are taken even there.
 */
#include "txt_mouseinput.h"

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Log;
using txt_test::LogEntry;

// A window holding one mouse input on button, which starts as the middle
// button.
class MouseInputTest : public txt_test::DesktopTest
{
  protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        window = TXT_NewWindow("Buttons");
        input = TXT_NewMouseInput(&button);
        TXT_AddWidget(window, input);
        TXT_SignalConnect(input, "set", txt_test::LogCallback, &set);
        TXT_DrawDesktop();
    }

    std::string Drawn() const
    {
        TXT_DrawDesktop();
        return txt_test::Row(input->widget.y, input->widget.x, 10);
    }

    // Opening the prompt makes it the active window in place of ours.
    bool PromptIsOpen() const { return TXT_GetActiveWindow() != window; }

    void OpenPrompt(SDL_Keymod held = KMOD_NONE)
    {
        txt_test::PressKey(SDL_SCANCODE_RETURN, held);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(PromptIsOpen());
    }

    int button = 2;
    Log log;
    LogEntry set{&log, "set"};
    txt_window_t *window = nullptr;
    txt_mouse_input_t *input = nullptr;
};

// Clicks the middle of the prompt's close action.
void ClickPromptAction(Uint8 button)
{
    // The action's position and width are read after a draw has laid the prompt out.
    TXT_DrawDesktop();
    const txt_widget_t *action = TXT_GetActiveWindow()->actions[TXT_HORIZ_CENTER];
    txt_test::ClickCell(action->x + static_cast<int>(action->w) / 2, action->y, button);
}

TEST_F(MouseInputTest, ShowsTheButtonOrNone)
{
    const struct
    {
        int button;
        const char *shown;
    } cases[] = {
        {-1, "(none)    "},
        {0, "LEFT      "},
        {1, "RIGHT     "},
        {2, "MID       "},
        {3, "BUTTON #4 "},
        {14, "BUTTON #15"},
        // a number read from a file, which the widget draws past its width
        {INT_MAX, "BUTTON #2147483648"},
    };
    for (const auto &c : cases)
    {
        button = c.button;
        TXT_DrawDesktop();
        // Read to the length of the expected text, since the last row needs 18 columns where the
        // field has 10.
        EXPECT_EQ(
            txt_test::Row(input->widget.y, input->widget.x, static_cast<int>(std::strlen(c.shown))),
            std::string(c.shown) + "\n")
            << c.button;
    }
    TXT_CalcWidgetSize(input);
    // The size stays at 10 although the text drawn last was longer.
    EXPECT_EQ(input->widget.w, 10u);
    EXPECT_EQ(input->widget.h, 1u);
}

TEST_F(MouseInputTest, ThePromptTakesAnyPressButALeftClickOnItsAction)
{
    // The variable starts at 2 in each row, so 2 with an empty log means that nothing was stored.
    // SDL's right button, number 3, is stored as 1, and its button 6 as 5.
    const struct
    {
        const char *name;
        SDL_Keymod held;
        std::function<void()> answer;
        int button;
        Log log;
    } cases[] = {
        {"the right button",
         KMOD_NONE,
         [] { txt_test::ClickCell(0, 24, SDL_BUTTON_RIGHT); },
         1,
         {"set"}},
        // the prompt's ESC=Close closes it, as Escape does
        {"the left button on its action",
         KMOD_NONE,
         [] { ClickPromptAction(SDL_BUTTON_LEFT); },
         2,
         {}},
        {"the right button on its action",
         KMOD_NONE,
         [] { ClickPromptAction(SDL_BUTTON_RIGHT); },
         1,
         {"set"}},
        {"the wheel away from the user",
         KMOD_NONE,
         []
         {
             // A wheel turn counts as a press of a button, here 3, which the field would show as
             // BUTTON #4.
             txt_test::PushWheel(0, 1);
             txt_test::DispatchAll();
         },
         3,
         {"set"}},
        {"button 6", KMOD_NONE, [] { txt_test::ClickCell(40, 12, 6); }, 5, {"set"}},
        {"the right button with Shift held",
         KMOD_LSHIFT,
         [] { txt_test::ClickCell(40, 12, SDL_BUTTON_RIGHT); },
         1,
         {}},
        {"Escape", KMOD_NONE, [] { txt_test::PressKey(SDL_SCANCODE_ESCAPE); }, 2, {}},
        {"a key", KMOD_NONE, [] { txt_test::PressKey(SDL_SCANCODE_G); }, 2, {}},
    };
    for (const auto &c : cases)
    {
        // Reset along with the log, because earlier rows have stored other buttons.
        button = 2;
        log.clear();
        OpenPrompt(c.held);
        c.answer();
        // An ordinary key is the one answer that leaves the prompt open. The row is recognised by
        // its name, so the two strings must stay the same.
        const bool closes = c.name != std::string("a key");
        EXPECT_EQ(PromptIsOpen(), !closes) << c.name;
        EXPECT_EQ(button, c.button) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
        if (!closes)
        {
            // Closed by hand, so that a following row would find the field's window active again.
            TXT_CloseWindow(TXT_GetActiveWindow());
        }
    }
}

TEST_F(MouseInputTest, ThePromptSaysWhatItWaitsFor)
{
    // Opened by a click here, where the table above uses Return.
    txt_test::ClickCell(input->widget.x, input->widget.y);
    ASSERT_TRUE(PromptIsOpen());
    TXT_DrawDesktop();
    EXPECT_NE(txt_test::ScreenDump().find("Press the new mouse button..."), std::string::npos);
}

TEST_F(MouseInputTest, BackspaceAndDeleteClearWithoutUsingTheKey)
{
    for (int clear : {KEY_BACKSPACE, KEY_DEL})
    {
        // 0 is the left button, a valid binding, which is why clearing has to give -1.
        button = 0;
        // The press clears the field but is reported as not handled, as is a key that does
        // nothing.
        EXPECT_EQ(TXT_WidgetKeyPress(input, clear), 0);
        EXPECT_EQ(button, -1);
        EXPECT_EQ(Drawn(), "(none)    \n");
    }
    EXPECT_EQ(TXT_WidgetKeyPress(input, 'x'), 0);
    // Clearing is not a choice of a new button, so no "set" follows.
    EXPECT_TRUE(log.empty());
}

} // namespace
