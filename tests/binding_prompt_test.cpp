/*
 * Tests the shared binding prompt code through a minimal widget that binds a letter. The widget
 * supplies just its text and its prompt, so what the tests see of keys, clicks, field drawing and
 * storing comes from the shared functions. The fixture puts one such field in a window and logs
 * its "set" signals; the tests then send keys and clicks and compare the variable, the active
 * window, the screen and the log.
 */
#include "binding_prompt.h"

#include <string>

#include <gtest/gtest.h>

#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Log;
using txt_test::LogEntry;

// The smallest input widget built on the shared skeleton: it binds a letter
// and writes only its text and its prompt.
typedef struct
{
    txt_widget_t widget;
    int *variable; // a letter, -1 for none
    // Saved when the prompt opens and passed to StoreBinding, which emits "set" if it is true.
    bool check_conflicts;
} letter_input_t;

letter_input_t *AsLetterInput(void *input)
{
    return static_cast<letter_input_t *>(input);
}

int LetterPressed(txt_window_t *window, int key, void *user_data)
{
    letter_input_t *input = AsLetterInput(user_data);

    // Anything but a small letter is declined, which leaves Escape to the prompt's own action.
    if (key < 'a' || key > 'z')
    {
        return 0;
    }
    StoreBinding(window, input, input->variable, key, input->check_conflicts);
    return 1;
}

void OpenLetterPrompt(void *uncast_input)
{
    letter_input_t *input = AsLetterInput(uncast_input);

    input->check_conflicts = BindingPromptChecksConflicts();
    // The second text is a note for terminals, and the last test checks that it stays hidden in a
    // window.
    TXT_SetKeyListener(OpenBindingPrompt("Press a letter...", "Terminals only, this."),
                       LetterPressed, input);
}

constexpr binding_prompt_t kLetterPrompt = {
    .width = 6,
    .none = -1,
    .open_prompt = OpenLetterPrompt,
};

void LetterSizeCalc(void *input)
{
    BindingPromptSizeCalc(input, &kLetterPrompt);
}

void LetterDrawer(void *input)
{
    const int letter = *AsLetterInput(input)->variable;
    const std::string text = letter < 0 ? "(none)" : std::string(1, static_cast<char>(letter));

    BindingPromptDrawField(input, text.c_str(), kLetterPrompt.width);
}

int LetterKeyPress(void *input, int key)
{
    return BindingPromptKeyPress(input, AsLetterInput(input)->variable, key, &kLetterPrompt);
}

void LetterMousePress(void *input, int, int, int b)
{
    BindingPromptMousePress(input, b, &kLetterPrompt);
}

void LetterDestructor(void *) {}

const txt_widget_class_t letter_input_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = LetterSizeCalc,
    .drawer = LetterDrawer,
    .key_press = LetterKeyPress,
    .destructor = LetterDestructor,
    .mouse_press = LetterMousePress,
    .layout = nullptr,
    .focus_change = nullptr,
};

// A window whose first column, ten wide, holds a letter input on letter,
// which starts as 'c'.
class BindingPromptTest : public txt_test::DesktopTest
{
  protected:
    // The base class sets up the desktop, so it goes first. The final draw lays the window out,
    // which gives the field the position that the click tests read.
    void SetUp() override
    {
        DesktopTest::SetUp();
        input = TXT_AllocWidget<letter_input_t>();
        TXT_InitWidget(input, &letter_input_class);
        input->variable = &letter;
        TXT_SignalConnect(input, "set", txt_test::LogCallback, &set);
        window = TXT_NewWindow("Letters");
        TXT_SetTableColumns(window, 2);
        TXT_SetColumnWidths(window, 10, 4);
        // The null ends the argument list. The label fills the second column, so the field's
        // column has a neighbour.
        TXT_AddWidgets(window, input, TXT_NewLabel("x"), nullptr);
        TXT_DrawDesktop();
    }

    // Anything opened over the fixture's window becomes the active one, and here that is the
    // prompt.
    bool PromptIsOpen() const { return TXT_GetActiveWindow() != window; }

    int letter = 'c';
    Log log;
    // Holds the address of log, which is declared before it.
    LogEntry set{&log, "set"};
    txt_window_t *window = nullptr;
    letter_input_t *input = nullptr;
};

// Sends keys straight to the widget. Backspace and Delete clear the letter yet return 0, as unused
// keys do, so the return value alone does not show that something changed.
TEST_F(BindingPromptTest, EnterOpensThePromptAndOnlyBackspaceOrDeleteClear)
{
    const struct
    {
        int key;
        int used;
        int letter;
        bool prompt;
    } cases[] = {
        {KEY_ENTER, 1, 'c', true}, {KEY_BACKSPACE, 0, -1, false}, {KEY_DEL, 0, -1, false},
        {'x', 0, 'c', false},      {KEY_ESCAPE, 0, 'c', false},
    };
    for (const auto &c : cases)
    {
        letter = 'c';
        EXPECT_EQ(TXT_WidgetKeyPress(input, c.key), c.used) << c.key;
        EXPECT_EQ(letter, c.letter) << c.key;
        EXPECT_EQ(PromptIsOpen(), c.prompt) << c.key;
        // Closed here so that the next case starts with the fixture's window active again.
        if (PromptIsOpen())
        {
            TXT_CloseWindow(TXT_GetActiveWindow());
        }
    }
    // Neither clearing the field nor opening and abandoning a prompt emits "set".
    EXPECT_TRUE(log.empty());
}

TEST_F(BindingPromptTest, OnlyALeftClickOpensThePrompt)
{
    for (Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE})
    {
        txt_test::ClickCell(input->widget.x, input->widget.y, button);
        EXPECT_FALSE(PromptIsOpen()) << int{button};
    }
    // Without a button argument ClickCell makes a left click. Opening the prompt leaves the old
    // letter in place until an answer comes.
    txt_test::ClickCell(input->widget.x, input->widget.y);
    EXPECT_TRUE(PromptIsOpen());
    EXPECT_EQ(letter, 'c');
}

// The field keeps to its own width even where its column is wider.
TEST_F(BindingPromptTest, TheFieldIsItsWidthInBrightWhiteOnItsBackground)
{
    // The size comes from the field's own width of 6, not from the column's 10.
    TXT_CalcWidgetSize(input);
    EXPECT_EQ(input->widget.w, 6u);
    EXPECT_EQ(input->widget.h, 1u);

    TXT_DrawDesktop();
    EXPECT_EQ(txt_test::Row(input->widget.y, input->widget.x, 6), "c     \n");
    // bright white on the selection's grey, up to the field's width only
    EXPECT_EQ(txt_test::Cell(input->widget.x + 5, input->widget.y)[1], 0x7f);
    // Offset 5 is the field's last cell and offset 6 the first one past it, still inside the
    // column.
    EXPECT_NE(txt_test::Cell(input->widget.x + 6, input->widget.y)[1], 0x7f);

    letter = -1;
    TXT_DrawDesktop();
    EXPECT_EQ(txt_test::Row(input->widget.y, input->widget.x, 6), "(none)\n");
}

// The prompt stores what it waited for and closes, with "set" unless Shift
// was held as it opened; its own action closes it on Escape, storing
// nothing.
TEST_F(BindingPromptTest, ThePromptStoresTheBindingAndClosesItself)
{
    // The first two cases differ in Shift alone and store the same letter, so the log shows that
    // Shift suppresses "set" and not the binding.
    const struct
    {
        const char *name;
        SDL_Keymod held;
        SDL_Scancode answer;
        int letter;
        Log log;
    } cases[] = {
        {"a letter", KMOD_NONE, SDL_SCANCODE_G, 'g', {"set"}},
        {"a letter, Shift held", KMOD_LSHIFT, SDL_SCANCODE_G, 'g', {}},
        {"Escape", KMOD_NONE, SDL_SCANCODE_ESCAPE, 'c', {}},
    };
    for (const auto &c : cases)
    {
        letter = 'c';
        log.clear();
        // The modifier goes with the Return that opens the prompt. The answer below is pressed
        // without it, so the second case passes only if Shift was remembered from the opening.
        txt_test::PressKey(SDL_SCANCODE_RETURN, c.held);
        // Stops the test here if no prompt opened, since the answer would otherwise go to the
        // fixture's window.
        ASSERT_TRUE(PromptIsOpen()) << c.name;
        TXT_DrawDesktop();
        const std::string screen = txt_test::ScreenDump();
        EXPECT_NE(screen.find("Press a letter..."), std::string::npos) << c.name;
        // a window reports every key: the terminal's note is not shown
        EXPECT_EQ(screen.find("Terminals only"), std::string::npos) << c.name;

        txt_test::PressKey(c.answer);
        EXPECT_FALSE(PromptIsOpen()) << c.name;
        EXPECT_EQ(letter, c.letter) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
    }
}

} // namespace
