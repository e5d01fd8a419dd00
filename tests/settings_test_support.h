#ifndef SETTINGS_TEST_SUPPORT_H
#define SETTINGS_TEST_SUPPORT_H

// Helpers for the tests of the settings windows: selecting a game without
// loading anything, checking the lines a binder makes a save write, and the
// window under test as text.

#include <initializer_list>
#include <string>

// The games as a set of bits.
enum : unsigned
{
    GORV = 1,
    MALVANE = 2,
    TOLBE = 4,
    PINDLE = 8,
    ALL_GAMES = GORV | MALVANE | TOLBE | PINDLE,
};

// The games by their "-game" names, with their bit.
struct game_t
{
    const char *name;
    unsigned bit;
};
inline constexpr game_t kGames[] = {
    {"gorv", GORV}, {"malvane", MALVANE}, {"tolbe", TOLBE}, {"pindle", PINDLE}};

// One line of a configuration file and the games whose file holds it.
struct bound_line_t
{
    const char *name;
    const char *value; // as written
    unsigned games;
};

// A line as the store writes it: the value starts in column 31.
std::string ConfigLine(const std::string &name, const std::string &value);

// Selects the game as "-game NAME" does, without binding or loading.
void SelectGame(const char *game);

// For each game, from a fresh start: selects it, runs the binder and
// expects a save to write exactly that game's lines, in the order given,
// into the main and the extra file.
void ExpectBoundLines(void (*binder)(void), std::initializer_list<bound_line_t> main_lines,
                      std::initializer_list<bound_line_t> extra_lines);

// Selects the game and runs the binder, then applies the lines to what it
// bound, as loading both configuration files with them does.
void BindGame(const char *game, void (*binder)(void), const std::string &lines = "");

// The line a save writes for the name into either file, or "" when it
// writes none.
std::string SavedLine(const std::string &name);

// The desktop drawn, then the frame of the active window as text; "" when
// no window is open.
std::string ActiveWindowDump();

// True when the active window shows the text (ActiveWindowDump).
bool ActiveWindowShows(const std::string &text);

// Closes every window, topmost first.
void CloseAllWindows();

// Selects the game, opens its main menu and presses the button: the
// window that opened, as ActiveWindowDump; "" without such a button.
std::string OpenFromMainMenu(const char *game, const std::string &button);

#endif
