#include "txt_inputbox.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_config.h"
#include "test_support.h"
#include "txt_button.h"
#include "txt_desktop.h"
#include "txt_main.h"
#include "txt_test_harness.h"
#include "txt_test_widgets.h"
#include "txt_utf8.h"

namespace
{

using txt_test::Area;
using txt_test::ExpectGolden;
using txt_test::Log;
using txt_test::LogEntry;
using txt_test::OpenWindowWith;
using txt_test::PressKey;
using txt_test::Row;
using txt_test::ScreenDump;
using txt_test::TypeText;

// The bound variables live in the fixture, beyond the windows, whose closing
// may still store into them.
class InputBoxTest : public txt_test::DesktopTest
{
  protected:
    // A box for text in a window of its own, its "changed" logged; the box
    // lies at (2, 2).
    txt_inputbox_t *OpenTextBox(int size)
    {
        txt_inputbox_t *box = TXT_NewInputBox(&text.value, size);
        TXT_SignalConnect(box, "changed", txt_test::LogCallback, &changed);
        OpenWindowWith({box});
        return box;
    }

    // The box's cells after a redraw of the desktop.
    std::string Shown(const txt_inputbox_t *box)
    {
        TXT_DrawDesktop();
        return Row(2, 2, static_cast<int>(box->widget.w));
    }

    txt_test::HeapText text;
    int number = 0;
    Log log;
    LogEntry changed{&log, "changed"};
};

TEST_F(InputBoxTest, ANullVariableShowsAnEmptyFieldAndDeleteStoresAnEmptyText)
{
    txt_inputbox_t *box = OpenTextBox(6);

    EXPECT_EQ(Shown(box), "       \n");
    for (int key : {KEY_BACKSPACE, KEY_DEL})
    {
        free(text.value);
        text.value = nullptr;
        EXPECT_EQ(TXT_WidgetKeyPress(box, key), 0) << key;
        ASSERT_NE(text.value, nullptr) << key;
        EXPECT_STREQ(text.value, "") << key;
    }
    EXPECT_EQ(log, Log{});
}

TEST_F(InputBoxTest, TypedCharactersCountAsCodePointsAndOnlyShownOnesAreTaken)
{
    text.Set("");
    txt_inputbox_t *box = OpenTextBox(2);

    PressKey(SDL_SCANCODE_RETURN);
    ASSERT_EQ(box->editing, 1);
    EXPECT_TRUE(txt_test::TakesText());
    // the euro sign has no place in the code page; the field is full at two
    TypeText("\xe2\x82\xac\xc3\xa9"
             "ab");
    EXPECT_STREQ(box->buffer, "\xc3\xa9"
                              "a");
    EXPECT_EQ(Shown(box), "éa_\n");

    // Backspace takes a whole character; control characters are used but
    // type nothing; keys that neither edit nor type go on to the window
    PressKey(SDL_SCANCODE_BACKSPACE);
    PressKey(SDL_SCANCODE_BACKSPACE);
    PressKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_STREQ(box->buffer, "");
    for (int key : {KEY_TAB, 1})
    {
        EXPECT_EQ(TXT_WidgetKeyPress(box, key), 1) << key;
    }
    for (int key : {KEY_UPARROW, KEY_F1, KEY_F10})
    {
        EXPECT_EQ(TXT_WidgetKeyPress(box, key), 0) << key;
    }
    EXPECT_EQ(box->editing, 1);
    TypeText("\xc3\x9f"
             "x");
    EXPECT_STREQ(box->buffer, "\xc3\x9f"
                              "x");

    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_STREQ(text.value, "\xc3\x9f"
                             "x");
    EXPECT_EQ(box->editing, 0);
    EXPECT_FALSE(txt_test::TakesText());
    EXPECT_EQ(log, Log{"changed"});
}

TEST_F(InputBoxTest, EscapeLeavesTheVariableAsItWas)
{
    text.Set("old");
    const char *before = text.value;
    txt_inputbox_t *box = OpenTextBox(8);

    PressKey(SDL_SCANCODE_RETURN);
    TypeText("xyz");
    EXPECT_EQ(Shown(box), "oldxyz_  \n");
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(text.value, before);
    EXPECT_STREQ(text.value, "old");
    EXPECT_EQ(box->editing, 0);
    EXPECT_FALSE(txt_test::TakesText());
    EXPECT_EQ(Shown(box), "old      \n");
    EXPECT_EQ(log, Log{});
}

// A key as the keyboard gives it: the press, then (SDL's text input being
// on) its text, unless Ctrl or Alt makes it a shortcut.
void PressTypingKey(SDL_Scancode scancode, const char *text, SDL_Keymod mod = KMOD_NONE)
{
    txt_test::SetModifiers(mod);
    txt_test::PushKey(scancode);
    if ((mod & (KMOD_CTRL | KMOD_ALT)) == 0)
    {
        txt_test::PushText(text);
    }
    txt_test::DispatchAll();
    txt_test::SetModifiers(KMOD_NONE);
}

// A character typed on the focused box starts the edit that Enter starts,
// with the character in it; a key a box has no use for goes on.
TEST_F(InputBoxTest, TypingOnTheIdleBoxStartsTheEditWithTheCharacter)
{
    const struct
    {
        bool integer;
        SDL_Scancode scancode;
        const char *text;
        SDL_Keymod mod;
        const char *buffer; // null: no edit started
    } cases[] = {
        {false, SDL_SCANCODE_W, "w", KMOD_NONE, "oldw"},
        // the character as the text gives it, not as the key code
        {false, SDL_SCANCODE_W, "W", KMOD_LSHIFT, "oldW"},
        {false, SDL_SCANCODE_SPACE, " ", KMOD_NONE, "old "},
        {false, SDL_SCANCODE_W, "w", KMOD_LCTRL, nullptr},
        {false, SDL_SCANCODE_W, "w", KMOD_LALT, nullptr},
        // a number is typed anew, and only what a number holds starts it
        {true, SDL_SCANCODE_7, "7", KMOD_NONE, "7"},
        {true, SDL_SCANCODE_MINUS, "-", KMOD_NONE, "-"},
        {true, SDL_SCANCODE_W, "w", KMOD_NONE, nullptr},
    };
    for (const auto &c : cases)
    {
        text.Set("old");
        number = 42;
        txt_inputbox_t *box =
            c.integer ? TXT_NewIntInputBox(&number, 5) : TXT_NewInputBox(&text.value, 8);
        txt_window_t *window = OpenWindowWith({box});

        PressTypingKey(c.scancode, c.text, c.mod);
        EXPECT_EQ(box->editing, c.buffer != nullptr) << c.text << " " << c.mod;
        if (c.buffer != nullptr)
        {
            EXPECT_STREQ(box->buffer, c.buffer) << c.text;
        }
        EXPECT_STREQ(text.value, "old");
        EXPECT_EQ(number, 42);
        TXT_CloseWindow(window);
    }
}

// A window action's key while editing ends the edit, keeping the text, and
// then runs the action, which sees the stored text.
TEST_F(InputBoxTest, AnActionKeyWhileEditingStoresTheTextAndRunsTheAction)
{
    text.Set("");
    txt_inputbox_t *box = OpenTextBox(20);
    txt_window_action_t *action = TXT_NewWindowAction(KEY_F10, "Go");
    LogEntry pressed{&log, "pressed"};
    TXT_SignalConnect(action, "pressed", txt_test::LogCallback, &pressed);
    TXT_SetWindowAction(TXT_GetActiveWindow(), TXT_HORIZ_RIGHT, action);

    PressTypingKey(SDL_SCANCODE_W, "w");
    TypeText("ww.example.org");
    PressKey(SDL_SCANCODE_F10);
    EXPECT_EQ(box->editing, 0);
    EXPECT_STREQ(text.value, "www.example.org");
    EXPECT_EQ(log, (Log{"changed", "pressed"}));
    EXPECT_FALSE(txt_test::TakesText());
}

TEST_F(InputBoxTest, AnIntegerIsTypedFromNothing)
{
    number = 42;
    txt_inputbox_t *box = TXT_NewIntInputBox(&number, 5);
    TXT_SignalConnect(box, "changed", txt_test::LogCallback, &changed);
    OpenWindowWith({box});

    EXPECT_EQ(Shown(box), "42    \n");
    EXPECT_EQ(TXT_WidgetKeyPress(box, KEY_BACKSPACE), 0);
    EXPECT_EQ(number, 42);

    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Shown(box), "_     \n");
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(number, 0);

    PressKey(SDL_SCANCODE_RETURN);
    TypeText("12ab");
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(Shown(box), "12    \n");
    EXPECT_EQ(log, (Log{"changed", "changed"}));
}

TEST_F(InputBoxTest, WhileEditingTheFocusedFieldIsBlackWithABlinkingCursor)
{
    text.Set("abc");
    OpenTextBox(8);

    PressKey(SDL_SCANCODE_RETURN);
    TypeText("d");
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{0, 1, 14, 3}, true));
}

// An empty field shows where it is: on black unless focused (grey).
TEST_F(InputBoxTest, AnIdleFieldIsDrawnOnBlack)
{
    char *other = nullptr;
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_inputbox_t *focused = TXT_NewInputBox(&text.value, 6);
    txt_inputbox_t *idle = TXT_NewInputBox(&other, 6);
    TXT_AddWidgets(window, focused, idle, nullptr);
    TXT_SelectWidget(window, focused);

    TXT_DrawDesktop();
    const struct
    {
        const txt_inputbox_t *box;
        int background;
    } cases[] = {{focused, TXT_COLOR_GREY}, {idle, TXT_COLOR_BLACK}};
    for (const auto &c : cases)
    {
        for (int x = c.box->widget.x; x < c.box->widget.x + static_cast<int>(c.box->widget.w); ++x)
        {
            EXPECT_EQ((txt_test::Cell(x, c.box->widget.y)[1] >> 4) & 0x7, c.background) << x;
        }
    }
    TXT_CloseWindow(window);
    free(other);
}

TEST_F(InputBoxTest, ALongValueShowsItsEndBehindTheMark)
{
    text.Set("C:\\games\\gorv\\gorv2.wad");
    txt_inputbox_t *box = OpenTextBox(10);

    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{0, 1, 15, 3}, true));

    // the buffer holds the whole text while it is edited, shown the same way
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Shown(box), "«gorv2.wad_\n");
    PressKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(Shown(box), "«\\gorv2.wa_\n");
}

// A character beyond ASCII as the key code that typing it gives.
constexpr int Typed(unsigned int code_point)
{
    return static_cast<int>(code_point) + TXT_UNICODE_OFFSET;
}

// The box's cells after a redraw, the character under a mid-text cursor (a
// blinking grey block) in brackets.
std::string ShownWithCursor(const txt_inputbox_t *box)
{
    TXT_DrawDesktop();
    std::string shown = Row(2, 2, static_cast<int>(box->widget.w));
    for (int x = 0; x < static_cast<int>(box->widget.w); ++x)
    {
        if (txt_test::Cell(2 + x, 2)[1] == 0xf0)
        {
            // the row is UTF-8: find the byte where cell x starts
            const char *at = TXT_UTF8_SkipChars(shown.c_str(), static_cast<unsigned int>(x));
            const char *next = TXT_UTF8_SkipChars(at, 1);
            const size_t i = static_cast<size_t>(at - shown.c_str());
            const size_t n = static_cast<size_t>(next - at);
            shown = shown.substr(0, i) + "[" + shown.substr(i, n) + "]" + shown.substr(i + n);
        }
    }
    return shown;
}

TEST_F(InputBoxTest, TheCursorMovesInsertsAndDeletesByWholeCharacters)
{
    // e9: é (two bytes); 2591: the light shade (three bytes)
    const struct
    {
        const char *value;
        int size;
        std::vector<int> keys; // after Enter, the box redrawn after each
        const char *buffer;
        unsigned int cursor;
        const char *shown;
    } cases[] = {
        {"abc", 8, {'x'}, "abcx", 4, "abcx_    \n"},
        {"abc", 8, {KEY_HOME, 'x'}, "xabc", 1, "x[a]bc     \n"},
        {"abc", 8, {KEY_HOME, KEY_RIGHTARROW, 'x'}, "axbc", 2, "ax[b]c     \n"},
        {"abc", 8, {KEY_HOME, KEY_DEL}, "bc", 0, "[b]c       \n"},
        {"abc", 8, {KEY_DEL}, "abc", 3, "abc_     \n"},
        {"abc", 8, {KEY_LEFTARROW, KEY_BACKSPACE}, "ac", 1, "a[c]       \n"},
        {"abc", 8, {KEY_HOME, KEY_BACKSPACE, KEY_LEFTARROW}, "abc", 0, "[a]bc      \n"},
        {"abc", 8, {KEY_HOME, KEY_END, KEY_RIGHTARROW}, "abc", 3, "abc_     \n"},
        {"a\xc3\xa9"
         "b",
         8,
         {KEY_LEFTARROW, KEY_LEFTARROW, KEY_DEL},
         "ab",
         1,
         "a[b]       \n"},
        {"a\xc3\xa9"
         "b",
         8,
         {KEY_LEFTARROW, KEY_BACKSPACE},
         "ab",
         1,
         "a[b]       \n"},
        {"ab",
         8,
         {KEY_LEFTARROW, Typed(0xe9)},
         "a\xc3\xa9"
         "b",
         2,
         "aé[b]      \n"},
        {"a\xe2\x96\x91"
         "b",
         8,
         {KEY_HOME, KEY_RIGHTARROW, KEY_RIGHTARROW, 'x', KEY_LEFTARROW, KEY_LEFTARROW, KEY_DEL},
         "axb",
         1,
         "a[x]b      \n"},
        // a full box takes nothing, wherever the cursor is
        {"abc", 3, {KEY_HOME, 'x'}, "abc", 0, "[a]bc \n"},
        // past the width: the view follows the cursor, marks where text hides
        {"abcdefgh", 4, {}, "abcdefgh", 8, "«fgh_\n"},
        {"abcdefgh", 4, {KEY_HOME}, "abcdefgh", 0, "[a]bcd»\n"},
        {"abcdefgh", 4, {KEY_HOME, KEY_END}, "abcdefgh", 8, "«fgh_\n"},
        {"abcdefgh", 4, {KEY_LEFTARROW, KEY_LEFTARROW, KEY_LEFTARROW}, "abcdefgh", 5, "«[f]gh \n"},
        {"abcdefgh",
         4,
         {KEY_LEFTARROW, KEY_LEFTARROW, KEY_LEFTARROW, KEY_LEFTARROW},
         "abcdefgh",
         4,
         "«[e]fg»\n"},
        {"abcdefgh",
         4,
         {KEY_HOME, KEY_RIGHTARROW, KEY_RIGHTARROW, KEY_RIGHTARROW, KEY_RIGHTARROW},
         "abcdefgh",
         4,
         "«cd[e]»\n"},
        // deleting near the end fills the box again from the left
        {"abcdefgh", 4, {KEY_LEFTARROW, KEY_DEL, KEY_BACKSPACE}, "abcdef", 6, "«def_\n"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 3, {KEY_HOME}, "ééééé", 0, "[é]éé»\n"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.shown);
        text.Set(c.value);
        txt_inputbox_t *box = OpenTextBox(c.size);
        TXT_WidgetKeyPress(box, KEY_ENTER);
        TXT_DrawDesktop();
        for (int key : c.keys)
        {
            EXPECT_EQ(TXT_WidgetKeyPress(box, key), 1) << key;
            TXT_DrawDesktop();
        }
        EXPECT_STREQ(box->buffer, c.buffer);
        EXPECT_EQ(box->cursor, c.cursor);
        EXPECT_EQ(ShownWithCursor(box), c.shown);
        TXT_WidgetKeyPress(box, KEY_ENTER);
        EXPECT_STREQ(text.value, c.buffer);
        TXT_CloseWindow(TXT_GetActiveWindow());
    }
}

// The editing keys arrive from the keyboard in text mode; the keypad's
// digits type, as Num Lock has them do.
TEST_F(InputBoxTest, EditingKeysFromTheKeyboard)
{
    text.Set("path/file");
    txt_inputbox_t *box = OpenTextBox(16);

    PressKey(SDL_SCANCODE_RETURN);
    PressKey(SDL_SCANCODE_HOME);
    PressKey(SDL_SCANCODE_DELETE);
    TypeText("P");
    PressKey(SDL_SCANCODE_END);
    PressKey(SDL_SCANCODE_LEFT);
    PressKey(SDL_SCANCODE_LEFT);
    txt_test::PushKey(SDL_SCANCODE_KP_4, SDLK_KP_4);
    TypeText("4");
    PressKey(SDL_SCANCODE_RIGHT);
    TypeText("-");
    EXPECT_EQ(ShownWithCursor(box), "Path/fi4l-[e]      \n");
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_STREQ(text.value, "Path/fi4l-e");
    EXPECT_EQ(log, Log{"changed"});
}

TEST_F(InputBoxTest, ANumberIsEditedInTheMiddleToo)
{
    number = 7;
    txt_inputbox_t *box = TXT_NewIntInputBox(&number, 5);
    OpenWindowWith({box});

    PressKey(SDL_SCANCODE_RETURN);
    TypeText("13");
    PressKey(SDL_SCANCODE_LEFT);
    TypeText("2");
    EXPECT_EQ(ShownWithCursor(box), "12[3]   \n");
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(number, 123);
}

TEST_F(InputBoxTest, ACursorInTheMiddleOfALongValue)
{
    text.Set("/home/ann/games/gorv/gorv2.wad");
    OpenTextBox(12);

    PressKey(SDL_SCANCODE_RETURN);
    PressKey(SDL_SCANCODE_HOME);
    for (int i = 0; i < 16; ++i)
    {
        PressKey(SDL_SCANCODE_RIGHT);
    }
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{0, 1, 18, 3}, true));
}

TEST_F(InputBoxTest, MovingTheSelectionAwayStoresTheEdit)
{
    text.Set("");
    txt_inputbox_t *box = TXT_NewInputBox(&text.value, 8);
    TXT_SignalConnect(box, "changed", txt_test::LogCallback, &changed);
    OpenWindowWith({box, TXT_NewButton("Other")});

    PressKey(SDL_SCANCODE_RETURN);
    TypeText("new");
    txt_test::ClickCell(3, 3);
    EXPECT_STREQ(text.value, "new");
    EXPECT_EQ(box->editing, 0);
    EXPECT_FALSE(txt_test::TakesText());
    EXPECT_EQ(log, Log{"changed"});
}

TEST_F(InputBoxTest, OnlyALeftClickStartsTheEditor)
{
    text.Set("x");
    txt_inputbox_t *box = OpenTextBox(4);

    txt_test::ClickCell(2, 2, SDL_BUTTON_RIGHT);
    EXPECT_EQ(box->editing, 0);
    txt_test::ClickCell(2, 2);
    EXPECT_EQ(box->editing, 1);
    TypeText("y");
    // a click while editing is a key like any other: used, typing nothing
    txt_test::ClickCell(3, 2);
    EXPECT_STREQ(box->buffer, "xy");
    EXPECT_EQ(box->editing, 1);
}

TEST_F(InputBoxTest, BoxesOfNoOrOneCharacter)
{
    const struct
    {
        int size;
        const char *value;
        const char *typed;
        const char *shown;  // idle, unfocused
        const char *stored; // after Enter, typing and Enter
    } cases[] = {
        // the buffer holds no character at all
        {0, "hello", "a", " \n", ""},
        {-3, "", "a", " \n", ""},
        // four bytes, as long as they are whole characters
        {1, "hello", "ab", "« \n", "hell"},
        {1, "\xc3\xa9\xc3\xa9\xc3\xa9", "a", "« \n", "\xc3\xa9\xc3\xa9"},
        {1, "", "ab", "  \n", "a"},
        {1, "", "\xc3\xa9\xc3\xa9", "  \n", "\xc3\xa9"},
    };
    for (const auto &c : cases)
    {
        text.Set(c.value);
        txt_inputbox_t *box = TXT_NewInputBox(&text.value, c.size);
        txt_window_t *window = OpenWindowWith({TXT_NewButton("b"), box});
        TXT_DrawDesktop();
        EXPECT_EQ(Row(3, 2, static_cast<int>(box->widget.w)), c.shown) << c.size;

        TXT_WidgetKeyPress(box, KEY_ENTER);
        EXPECT_EQ(box->buffer[box->buffer_len - 1], '\0') << c.size;
        for (const char *p = c.typed; *p != '\0'; ++p)
        {
            const auto byte = static_cast<unsigned char>(*p);
            // the two bytes of é as one key code
            if (byte >= 0xc0)
            {
                TXT_WidgetKeyPress(box, ((byte & 0x1f) << 6 | (p[1] & 0x3f)) + TXT_UNICODE_OFFSET);
                ++p;
            }
            else
            {
                TXT_WidgetKeyPress(box, byte);
            }
        }
        TXT_DrawDesktop();
        TXT_WidgetKeyPress(box, KEY_ENTER);
        EXPECT_STREQ(text.value, c.stored) << c.size;
        TXT_CloseWindow(window);
    }
}

void CloseTheWindow(void *, void *window)
{
    TXT_CloseWindow(static_cast<txt_window_t *>(window));
}

TEST_F(InputBoxTest, AChangedCallbackMayCloseTheWindow)
{
    text.Set("");
    txt_inputbox_t *box = TXT_NewInputBox(&text.value, 8);
    txt_window_t *window = OpenWindowWith({box});
    TXT_SignalConnect(box, "changed", CloseTheWindow, window);

    PressKey(SDL_SCANCODE_RETURN);
    TypeText("ok");
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
    EXPECT_STREQ(text.value, "ok");
    EXPECT_FALSE(txt_test::TakesText());
}

TEST_F(InputBoxTest, ClosingTheWindowStoresTheEditAndEndsTextInput)
{
    text.Set("keep");
    OpenTextBox(8);

    PressKey(SDL_SCANCODE_RETURN);
    TypeText("x");
    TXT_CloseWindow(TXT_GetActiveWindow());
    EXPECT_FALSE(txt_test::TakesText());
    EXPECT_STREQ(text.value, "keepx");
    EXPECT_EQ(log, Log{"changed"});
}

TEST_F(InputBoxTest, DestroyingAnEditingBoxEndsTextInputAndStoresNothing)
{
    text.Set("keep");
    txt_inputbox_t *box = TXT_NewInputBox(&text.value, 8);

    TXT_WidgetKeyPress(box, KEY_ENTER);
    TXT_WidgetKeyPress(box, 'x');
    EXPECT_TRUE(txt_test::TakesText());
    TXT_DestroyWidget(box);
    EXPECT_FALSE(txt_test::TakesText());
    EXPECT_STREQ(text.value, "keep");
}

// The configuration store and the box hand one text variable back and
// forth: each frees what the other allocated with the C heap's free.
TEST_F(InputBoxTest, ShareATextVariableWithTheConfigurationStore)
{
    static char *name = nullptr;
    M_BindStringVariable("player_name", &name);
    ASSERT_TRUE(M_SetVariable("player_name", "Ann"));
    txt_inputbox_t *box = TXT_NewInputBox(&name, 8);

    TXT_WidgetKeyPress(box, KEY_ENTER);
    TXT_WidgetKeyPress(box, 'e');
    TXT_WidgetKeyPress(box, KEY_ENTER);
    EXPECT_STREQ(M_GetStringVariable("player_name"), "Anne");
    EXPECT_NE(M_DefaultsText(true).find("\"Anne\""), std::string::npos);

    ASSERT_TRUE(M_SetVariable("player_name", "Bo"));
    TXT_WidgetKeyPress(box, KEY_DEL);
    EXPECT_STREQ(name, "");
    TXT_DestroyWidget(box);
}
} // namespace

TEST_F(InputBoxTest, PasteTypesTheClipboardAtTheCursor)
{
    const struct
    {
        const char *clipboard;
        int size;
        const char *expected;
    } cases[] = {
        {"10.0.0.5:2343", 30, "a10.0.0.5:2343b"},
        // line breaks and control characters are left out
        {"one\r\ntwo\n", 30, "aonetwob"},
        {"x\ty\x01z\x7f", 30, "axyzb"},
        // UTF-8 whole; a character the code page lacks is left out
        {"Zo\xc3\xab \xe2\x82\xac!", 30, "aZo\xc3\xab !b"},
        // cut at the field's size, counted in characters
        {"\xc3\xa9\xc3\xa9\xc3\xa9xyz", 5,
         "a\xc3\xa9\xc3\xa9\xc3\xa9"
         "b"},
    };
    for (const auto &c : cases)
    {
        for (const auto &[key, mod] : {std::pair{SDL_SCANCODE_V, KMOD_LCTRL},
                                       std::pair{SDL_SCANCODE_INSERT, KMOD_LSHIFT}})
        {
            text.Set("ab");
            OpenTextBox(c.size);
            ASSERT_EQ(SDL_SetClipboardText(c.clipboard), 0) << SDL_GetError();
            PressKey(SDL_SCANCODE_RETURN);
            PressKey(SDL_SCANCODE_LEFT);
            PressKey(key, mod);
            PressKey(SDL_SCANCODE_RETURN);
            EXPECT_STREQ(text.value, c.expected) << c.clipboard << " key " << key;
            TXT_CloseWindow(TXT_GetActiveWindow());
        }
    }
}

TEST_F(InputBoxTest, PasteOnAnIdleBoxStartsAnEditWithTheText)
{
    text.Set("old");
    txt_inputbox_t *box = OpenTextBox(20);
    ASSERT_EQ(SDL_SetClipboardText(" more"), 0);

    PressKey(SDL_SCANCODE_V, KMOD_LCTRL);
    EXPECT_EQ(box->editing, 1);
    EXPECT_STREQ(box->buffer, "old more");
    // a plain v on the editor types itself
    TypeText("v");
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_STREQ(text.value, "old morev");
    EXPECT_EQ(log, Log{"changed"});
}

TEST_F(InputBoxTest, AnEmptyClipboardPastesNothing)
{
    text.Set("old");
    txt_inputbox_t *box = OpenTextBox(20);
    ASSERT_EQ(SDL_SetClipboardText(""), 0);

    PressKey(SDL_SCANCODE_RETURN);
    PressKey(SDL_SCANCODE_INSERT, KMOD_LSHIFT);
    EXPECT_STREQ(box->buffer, "old");
}
