/*
 * Tests windows from the outside: how they are laid out and drawn, and how keys and mouse presses
 * travel through them. Drawing tests compare a dump of the screen with a stored one or a literal.
 * Input tests connect callbacks, listeners and probes that write to a log, send keys or clicks,
 * and compare the lines in order. Most need TXT_DrawDesktop or TXT_LayoutWindow first, since
 * positions and the first selection come from the layout.
 */
#include "txt_window.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "txt_button.h"
#include "txt_desktop.h"
#include "txt_label.h"
#include "txt_separator.h"
#include "txt_table.h"
#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Area;
using txt_test::ExpectGolden;
using txt_test::Log;
using txt_test::LogEntry;
using txt_test::NewProbe;
using txt_test::PressKey;
using txt_test::probe_t;
using txt_test::ScreenDump;

// The fixture's log is shared by probes, signal callbacks and key listeners, so one comparison
// shows the order in which they reacted.
class WindowTest : public txt_test::DesktopTest
{
  protected:
    Log log;
};

// The example of a window without a title: a 20-wide label and the default
// actions.
txt_window_t *ExampleWindow(const char *title)
{
    txt_window_t *window = TXT_NewWindow(title);
    TXT_AddWidget(window, TXT_NewLabel("A label 20 columns w"));
    return window;
}

TEST_F(WindowTest, AWindowIsCentredWithItsActionsBelowTheContent)
{
    ExampleWindow(nullptr);
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump());
    // The second dump covers just the window and its surroundings and, with true, adds the colour
    // attributes. It has a name of its own to keep it apart from the whole screen above.
    ExpectGolden(ScreenDump(Area{25, 9, 31, 8}, true), "WindowTest.ExampleWindowCells");
}

TEST_F(WindowTest, ATitleAddsTwoRows)
{
    ExampleWindow("Title");
    TXT_DrawDesktop();
    // The area starts one row higher and is two rows taller than the one without a title: the
    // window stays centred, so the two added rows spread one up and one down.
    ExpectGolden(ScreenDump(Area{25, 8, 31, 10}, true));
}

TEST_F(WindowTest, WithoutActionsThereIsNoActionArea)
{
    txt_window_t *window = ExampleWindow(nullptr);
    for (txt_horiz_align_t position : {TXT_HORIZ_LEFT, TXT_HORIZ_CENTER, TXT_HORIZ_RIGHT})
    {
        TXT_SetWindowAction(window, position, nullptr);
    }
    TXT_DrawDesktop();
    // Two rows fewer than with actions: the action row goes, and the line above it as well.
    ExpectGolden(ScreenDump(Area{25, 9, 31, 6}));
}

TEST_F(WindowTest, WideActionsWidenASingleColumn)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_label_t *label = TXT_NewLabel("abc");
    // The label's text is only three columns wide. The red background makes the cells it really
    // covers visible in the attributes, and so how far the column was stretched by the actions.
    TXT_SetBGColor(label, TXT_COLOR_RED);
    TXT_AddWidget(window, label);
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, TXT_NewWindowAction('h', "Centre"));
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{16, 9, 48, 6}, true));
}

TEST_F(WindowTest, AlignmentsHangTheFrameFromItsAnchor)
{
    const struct
    {
        const char *name;
        txt_horiz_align_t horiz;
        txt_vert_align_t vert;
        int x, y;
    } cases[] = {
        {"left top at 0,1", TXT_HORIZ_LEFT, TXT_VERT_TOP, 0, 1},
        {"right top at 79,1", TXT_HORIZ_RIGHT, TXT_VERT_TOP, 79, 1},
        {"centre at 40,12", TXT_HORIZ_CENTER, TXT_VERT_CENTER, 40, 12},
        {"left bottom at 0,23", TXT_HORIZ_LEFT, TXT_VERT_BOTTOM, 0, 23},
        {"right bottom at 79,24", TXT_HORIZ_RIGHT, TXT_VERT_BOTTOM, 79, 24},
        {"centre top at 40,5", TXT_HORIZ_CENTER, TXT_VERT_TOP, 40, 5},
        {"left centre at 3,17", TXT_HORIZ_LEFT, TXT_VERT_CENTER, 3, 17},
    };
    for (const auto &c : cases)
    {
        // Each window carries its case's name as its label, so the seven can share one screen and
        // still be told apart. Without the left and right actions they stay small enough for that.
        txt_window_t *window = TXT_NewWindow(nullptr);
        TXT_AddWidget(window, TXT_NewLabel(c.name));
        TXT_SetWindowAction(window, TXT_HORIZ_LEFT, nullptr);
        TXT_SetWindowAction(window, TXT_HORIZ_RIGHT, nullptr);
        TXT_SetWindowPosition(window, c.horiz, c.vert, c.x, c.y);
    }
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump());
}

TEST_F(WindowTest, ActionKeysMatchLettersInEitherCase)
{
    // Upper and lower case letters differ by 32, but so do other pairs: '[' is 91 and '{' is 123,
    // and Escape, 27, has a partner at 59. These must not match, which shows that only letters are
    // folded.
    const struct
    {
        int action_key;
        int pressed;
        int fires;
    } cases[] = {
        {'Q', 'q', 1},
        {'q', 'Q', 1},
        {'q', 'q', 1},
        {'Q', 'w', 0},
        {KEY_ESCAPE, KEY_ESCAPE + 32, 0},
        {'[', '{', 0},
        {KEY_F1, KEY_F1, 1},
    };
    for (const auto &c : cases)
    {
        txt_window_t *window = TXT_NewWindow(nullptr);
        txt_window_action_t *action = TXT_NewWindowAction(c.action_key, "Act");
        LogEntry entry{&log, "pressed"};
        TXT_SignalConnect(action, "pressed", txt_test::LogCallback, &entry);
        TXT_SetWindowAction(window, TXT_HORIZ_CENTER, action);
        log.clear();
        EXPECT_EQ(TXT_WindowKeyPress(window, c.pressed), c.fires)
            << c.action_key << " " << c.pressed;
        EXPECT_EQ(log.size(), static_cast<size_t>(c.fires));
        // The connected callback holds the address of entry, which ends with this turn of the
        // loop, so the window and its action are closed before that.
        TXT_CloseWindow(window);
    }
}

TEST_F(WindowTest, AnActionUnderThePointerShowsItsKeyInWhite)
{
    ExampleWindow(nullptr);
    // ESC=Close takes columns 28 to 38 of row 13, ENTER=Select 39 to 52
    const struct
    {
        // One attribute byte for each cell: the high digit is the background, the low one the text
        // colour. Under the pointer the background goes from 1 to 3 and the key's name from A to
        // F, while the equals sign keeps its B.
        int pointer_x;
        const char *escape, *enter;
    } cases[] = {
        {0, "1F 1A 1A 1A 1B 1F 1F 1F 1F 1F 1F", "1F 1A 1A 1A 1A 1A 1B 1F 1F 1F 1F 1F 1F 1F"},
        {30, "3F 3F 3F 3F 3B 3F 3F 3F 3F 3F 3F", "1F 1A 1A 1A 1A 1A 1B 1F 1F 1F 1F 1F 1F 1F"},
        {45, "1F 1A 1A 1A 1B 1F 1F 1F 1F 1F 1F", "3F 3F 3F 3F 3F 3F 3B 3F 3F 3F 3F 3F 3F 3F"},
    };
    for (const auto &c : cases)
    {
        txt_test::MoveMouseToCell(c.pointer_x, 13);
        TXT_DrawDesktop();
        // The expected dump is the text, a line with two dashes and then the attributes. Both
        // actions are checked at each pointer position, so that one lighting up must leave the
        // other as it was.
        EXPECT_EQ(ScreenDump(Area{28, 13, 11, 1}, true),
                  std::string(" ESC=Close \n--\n") + c.escape + "\n")
            << c.pointer_x;
        EXPECT_EQ(ScreenDump(Area{39, 13, 14, 1}, true),
                  std::string(" ENTER=Select \n--\n") + c.enter + "\n")
            << c.pointer_x;
    }
}

// Returns 1 for whatever key it gets, which marks the key as used and ends its way through the
// window.
int SwallowKeys(txt_window_t *, int key, void *user_data)
{
    static_cast<Log *>(user_data)->push_back("listener " + std::to_string(key));
    return 1;
}

TEST_F(WindowTest, AKeyListenerSwallowsKeysButNotMouseButtons)
{
    txt_window_t *window = ExampleWindow(nullptr);
    LogEntry closed{&log, "closed"};
    TXT_SignalConnect(window, "closed", txt_test::LogCallback, &closed);
    TXT_SetKeyListener(window, SwallowKeys, &log);
    TXT_DrawDesktop();

    PressKey(SDL_SCANCODE_ESCAPE);
    PressKey(SDL_SCANCODE_TAB);
    PressKey(SDL_SCANCODE_RETURN);
    // Escape and Enter would both have reached the default actions, so the window being still open
    // shows that the listener stopped them.
    EXPECT_EQ(TXT_GetActiveWindow(), window);
    // ESC=Close at the bottom left, as the golden screens show
    txt_test::ClickCell(30, 13);
    // The click adds no "listener" line before "closed": mouse buttons do not pass through the key
    // listener.
    EXPECT_EQ(log, (Log{"listener 27", "listener 9", "listener 13", "closed"}));
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
}

struct MouseListenerState
{
    // What LogMouse returns. With 1 the press ends at the listener, with 0 it goes on to the
    // widget; the test changes it between two clicks.
    int result;
    Log log;
};

int LogMouse(txt_window_t *, int x, int y, int b, void *user_data)
{
    auto *state = static_cast<MouseListenerState *>(user_data);
    state->log.push_back("mouse " + std::to_string(x) + "," + std::to_string(y) + " " +
                         std::to_string(b));
    return state->result;
}

TEST_F(WindowTest, AMouseListenerSeesPressesFirst)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    probe_t *probe = NewProbe("probe", &log);
    MouseListenerState state{1, {}};
    TXT_AddWidget(window, probe);
    TXT_SetMouseListener(window, LogMouse, &state);
    TXT_DrawDesktop();
    const int x = probe->widget.x, y = probe->widget.y;
    // Drawing selected the probe, which logged its focus. That line is dropped here so the
    // comparisons below see just the clicks.
    log.clear();

    txt_test::ClickCell(x, y, SDL_BUTTON_RIGHT);
    EXPECT_EQ(log, Log{});
    state.result = 0;
    txt_test::ClickCell(x + 1, y);
    // The listener got both presses, in screen cells, with 257 for the right button and 256 for
    // the left. The probe got the second alone, and as it was selected already, no focus line
    // comes with it.
    EXPECT_EQ(state.log,
              (Log{"mouse " + std::to_string(x) + "," + std::to_string(y) + " 257",
                   "mouse " + std::to_string(x + 1) + "," + std::to_string(y) + " 256"}));
    EXPECT_EQ(log, (Log{"probe mouse 256"}));
}

TEST_F(WindowTest, PressesOnTheFrameAreNotUsed)
{
    txt_window_t *window = ExampleWindow("Title");
    TXT_LayoutWindow(window);
    const int left = window->window_x, top = window->window_y;
    // The last column and row inside the frame's size, hence the minus one: a left of 10 and a
    // width of 5 end at column 14.
    const int right = left + static_cast<int>(window->window_w) - 1;
    const int bottom = top + static_cast<int>(window->window_h) - 1;
    const struct
    {
        int x, y;
        int used;
    } cases[] = {
        {left, top, 0},         {left + 5, top, 0},     {left + 5, top + 1, 0}, // title bar
        {right, top + 3, 0},    {left + 5, bottom, 0},  {left + 1, top + 3, 0}, // margin
        {left - 1, top + 3, 0}, {left + 2, top + 3, 1}, {right - 2, top + 3, 1},
        {left + 5, top + 4, 0}, // the line above the actions
    };
    for (const auto &c : cases)
    {
        // The button code passed below carries no position; the window takes it from the pointer,
        // which therefore has to be moved first.
        txt_test::MoveMouseToCell(c.x, c.y);
        EXPECT_EQ(TXT_WindowKeyPress(window, TXT_MOUSE_LEFT), c.used) << c.x << "," << c.y;
    }
    EXPECT_EQ(TXT_GetActiveWindow(), window);
}

TEST_F(WindowTest, ClickingAnActionTakesTheFocusAwayFirst)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_window_action_t *action = TXT_NewWindowAction('a', "Act");
    LogEntry pressed{&log, "pressed"};
    TXT_AddWidget(window, NewProbe("editing", &log));
    TXT_SignalConnect(action, "pressed", txt_test::LogCallback, &pressed);
    TXT_SetWindowAction(window, TXT_HORIZ_LEFT, action);
    TXT_DrawDesktop();
    log.clear();

    txt_test::ClickCell(action->widget.x + 1, action->widget.y);
    // The focus is taken away and given back before the signal, so a widget that finishes an edit
    // on losing the focus has done so when the action's callback runs.
    EXPECT_EQ(log, (Log{"editing focus 0", "editing focus 1", "pressed"}));
}

TEST_F(WindowTest, EscapeClosesAndEnterSelects)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_button_t *button = TXT_NewButton("Button");
    LogEntry pressed{&log, "pressed"}, closed{&log, "closed"};
    TXT_AddWidget(window, button);
    TXT_SignalConnect(button, "pressed", txt_test::LogCallback, &pressed);
    TXT_SignalConnect(window, "closed", txt_test::LogCallback, &closed);
    TXT_DrawDesktop();

    // the button takes Enter itself; the Select action sends it one too
    PressKey(SDL_SCANCODE_RETURN);
    // A pressed Enter is used by the button before it can reach an action, so the key is handed
    // straight to the default Select action, which passes it to the selected button.
    TXT_WidgetKeyPress(window->actions[TXT_HORIZ_RIGHT], KEY_ENTER);
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(log, (Log{"pressed", "pressed", "closed"}));
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
}

TEST_F(WindowTest, TheAbortActionCloses)
{
    txt_window_t *window = ExampleWindow(nullptr);
    TXT_SetWindowAction(window, TXT_HORIZ_LEFT, TXT_NewWindowAbortAction(window));
    TXT_DrawDesktop();
    EXPECT_EQ(txt_test::Row(13, 27, 12), "│ ESC=Abort \n");
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
}

TEST_F(WindowTest, PuttingAnActionBackInItsPlaceKeepsIt)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_window_action_t *action = TXT_NewWindowAction('k', "Keep");
    LogEntry pressed{&log, "pressed"};
    TXT_SignalConnect(action, "pressed", txt_test::LogCallback, &pressed);
    TXT_SetWindowAction(window, TXT_HORIZ_LEFT, action);
    // Setting an action normally replaces the one in that place. Here old and new are the same
    // object, so it must survive; the key press below shows that it still works with its callback
    // connected.
    TXT_SetWindowAction(window, TXT_HORIZ_LEFT, action);
    EXPECT_EQ(TXT_WindowKeyPress(window, 'k'), 1);
    EXPECT_EQ(log, (Log{"pressed"}));
}

TEST_F(WindowTest, AMessageBoxKeepsThe255FirstBytes)
{
    std::string message;
    // Each turn adds 6 bytes, so 67 turns make 402, well over the 255 that are kept.
    while (message.size() < 400)
    {
        message += "words ";
    }
    txt_window_t *window = TXT_MessageBox("Note", "%s", message.c_str());

    // the cells: strut, the window's own separator, the label; the label's
    // lines are the message, wrapped at its spaces
    ASSERT_EQ(window->table.num_widgets, 3);
    const auto *label = reinterpret_cast<txt_label_t *>(window->table.widgets[2]);
    std::string shown;
    for (unsigned int i = 0; i < label->h; ++i)
    {
        shown += std::string(i > 0 ? " " : "") + label->lines[i];
    }
    // 255 bytes are 42 whole "words " and "wor", so the kept text ends inside a word and no space
    // is lost at its end. Joining the lines with one space puts back the spaces the wrapping broke
    // at.
    EXPECT_EQ(shown, message.substr(0, 255));
    EXPECT_EQ(window->actions[TXT_HORIZ_LEFT], nullptr);
    EXPECT_EQ(window->actions[TXT_HORIZ_RIGHT], nullptr);
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
}

TEST_F(WindowTest, AMessageBoxWrapsALongPathToFitTheScreen)
{
    // The path contains no space to wrap at, so it has to be broken inside to fit the 80 columns.
    TXT_MessageBox(nullptr, "The game cannot be started:\n%s\nis missing or not executable.",
                   "/home/ann/.local/share/games/pelmy/installations/2026-12-20/very-long-folder-"
                   "name-for-testing/bin/pelmy-gorv");
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{0, 7, 80, 11}));
}

TEST_F(WindowTest, ATitleWiderThanTheFrameKeepsItsEnds)
{
    txt_window_t *window = TXT_NewWindow("Configuration of the main data file search");
    TXT_AddWidget(window, TXT_NewLabel("A short label"));
    TXT_DrawDesktop();
    // The default actions, 11 and 14 columns wide, set the inner width to 25. The title has 42
    // characters, so 11 from each end are kept around three dots: 11 + 3 + 11 = 25.
    EXPECT_EQ(
        txt_test::Row(window->window_y + 1, window->window_x, static_cast<int>(window->window_w)),
        "│Configurati...file search│\n");
}

TEST_F(WindowTest, EnterClosesAMessageBoxUnlessItsOwnListenerTakesIt)
{
    TXT_MessageBox(nullptr, "Done.");
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);

    // a prompt built on a message box keeps Enter for itself
    txt_window_t *prompt = TXT_MessageBox(nullptr, "Press the new key...");
    TXT_SetKeyListener(prompt, SwallowKeys, &log);
    PressKey(SDL_SCANCODE_RETURN);
    // The same key closed the first box, but here the listener uses it before the box can react.
    EXPECT_EQ(TXT_GetActiveWindow(), prompt);
    EXPECT_EQ(log, Log{"listener 13"});
}

TEST_F(WindowTest, AMessageBoxShowsItsCloseActionInTheCentre)
{
    // The message is formatted as printf does, and the newline in the argument starts a new line
    // in the label: "3 files and a line", then "below".
    TXT_MessageBox("Note", "%d files and %s", 3, "a line\nbelow");
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{28, 7, 25, 10}));
}

TEST_F(WindowTest, F1OpensTheHelpPage)
{
    txt_test::ScopedURLOpener opener;
    txt_window_t *window = ExampleWindow(nullptr);

    PressKey(SDL_SCANCODE_F1);
    // Without a help address F1 opens nothing.
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{});
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-mouse"));
    PressKey(SDL_SCANCODE_F1);
    EXPECT_EQ(opener.Opened(1), std::vector<std::string>{"https://www.pelmy.org/help/setup-mouse"});
    // a window that uses F1 itself keeps it
    TXT_SetKeyListener(window, SwallowKeys, &log);
    PressKey(SDL_SCANCODE_F1);
    // Still the one address from before: the listener used this F1, so the desktop never saw it.
    EXPECT_EQ(opener.Opened().size(), 1u);
}

TEST_F(WindowTest, WithoutAHelpOpenerTheAddressIsShown)
{
    // PATH is pointed at an empty directory, so no program to open the address can be found
    // through it. Declared first, the directory object outlives the change to PATH.
    TempDir empty;
    ScopedEnv path("PATH", empty.path().c_str());
    txt_window_t *window = ExampleWindow(nullptr);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-mouse"));

    PressKey(SDL_SCANCODE_F1);
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{13, 7, 54, 11}));
}

int ListenForX(txt_window_t *, int key, void *user_data)
{
    static_cast<Log *>(user_data)->push_back("listener " + std::to_string(key));
    // Logs each key it is offered but uses only 'x', so the others travel on and the log shows
    // where each one went.
    return key == 'x';
}

// The order in which a key travels, with every stage able to use it: the
// key listener, the selected widget, the table's navigation, the actions
// (which first take the focus away and back, so that an edit ends), the
// desktop (F1). Each step says who reacted.
TEST_F(WindowTest, KeysTravelListenerWidgetTableActionsDesktop)
{
    txt_test::ScopedURLOpener opener;
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_window_action_t *action_a = TXT_NewWindowAction('a', "Shadowed");
    txt_window_action_t *action_b = TXT_NewWindowAction('b', "Bee");
    LogEntry pressed_a{&log, "action a"}, pressed_b{&log, "action b"};

    // The first probe uses 'a', and so hides the action with that key while it is selected. The
    // second uses no key, which lets every key pass to the later stages. The place on the right
    // keeps its default Select action, needed for the last step.
    TXT_AddWidgets(window, NewProbe("first", &log, {'a', 'x', KEY_ENTER}), NewProbe("second", &log),
                   nullptr);
    TXT_SignalConnect(action_a, "pressed", txt_test::LogCallback, &pressed_a);
    TXT_SignalConnect(action_b, "pressed", txt_test::LogCallback, &pressed_b);
    TXT_SetWindowAction(window, TXT_HORIZ_LEFT, action_a);
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, action_b);
    TXT_SetKeyListener(window, ListenForX, &log);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("routing"));
    TXT_DrawDesktop();
    ASSERT_EQ(log, (Log{"first focus 1"}));

    // The steps build on each other: Down moves the selection to the second probe, where it stays.
    // That is why 'a' ends at the first probe in the second step but reaches the action in the
    // fourth.
    const struct
    {
        SDL_Scancode key;
        Log reacted;
    } script[] = {
        {SDL_SCANCODE_X, {"listener 120"}},
        {SDL_SCANCODE_A, {"listener 97", "first key 97"}},
        {SDL_SCANCODE_DOWN, {"listener 175", "first key 175", "first focus 0", "second focus 1"}},
        {SDL_SCANCODE_A,
         {"listener 97", "second key 97", "second focus 0", "second focus 1", "action a"}},
        {SDL_SCANCODE_B,
         {"listener 98", "second key 98", "second focus 0", "second focus 1", "action b"}},
        {SDL_SCANCODE_F1, {"listener 187", "second key 187"}},
        {SDL_SCANCODE_Z, {"listener 122", "second key 122"}},
        // Enter: the widget does not use it; the Select action hands it to the
        // table again
        {SDL_SCANCODE_RETURN,
         {"listener 13", "second key 13", "second focus 0", "second focus 1", "second key 13"}},
    };
    for (const auto &step : script)
    {
        log.clear();
        PressKey(step.key);
        EXPECT_EQ(log, step.reacted) << SDL_GetScancodeName(step.key);
    }
    EXPECT_EQ(opener.Opened(1), std::vector<std::string>{TXT_HELP_URL("routing")});
}

// Tab after the last selectable widget goes round to the first, into a
// nested table at its first (or, with Shift, last) widget, past widgets
// that cannot be selected.
TEST_F(WindowTest, TabGoesRoundBothWays)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    TXT_AddWidgets(window, NewProbe("c", &log),
                   TXT_NewHorizBox(NewProbe("a", &log), NewProbe("b", &log), nullptr),
                   txt_test::NewFixedProbe("-", &log), nullptr);
    TXT_DrawDesktop();

    // The start is "c", selected by the drawing. Tab from "b" passes the fixed probe and goes
    // round to "c"; Shift+Tab from "c" goes round the other way, past the fixed probe again, and
    // enters the box at its last widget, "b".
    const struct
    {
        SDL_Keymod mod;
        const char *selected;
    } steps[] = {
        {KMOD_NONE, "a"},   {KMOD_NONE, "b"},   {KMOD_NONE, "c"},   {KMOD_LSHIFT, "b"},
        {KMOD_LSHIFT, "a"}, {KMOD_LSHIFT, "c"}, {KMOD_LSHIFT, "b"}, {KMOD_NONE, "c"},
    };
    for (const auto &step : steps)
    {
        PressKey(SDL_SCANCODE_TAB, step.mod);
        // The selected widget is the innermost one, a probe even inside the box. The cast holds
        // because the widget is the first member of probe_t and the fixed probe, like the box
        // itself, is never the result.
        auto *selected = reinterpret_cast<probe_t *>(TXT_GetSelectedWidget(window));
        ASSERT_NE(selected, nullptr);
        EXPECT_STREQ(selected->name, step.selected);
        EXPECT_TRUE(selected->widget.focused) << step.selected;
    }
}

} // namespace
