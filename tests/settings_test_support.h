#ifndef SETTINGS_TEST_SUPPORT_H
#define SETTINGS_TEST_SUPPORT_H

// Helpers for the tests of the settings windows: selecting a game without
// loading anything, and checking the lines a binder makes a save write.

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

// For each game, in a process of its own: selects it, runs the binder and
// expects a save to write exactly that game's lines, in the order given,
// into the main and the extra file.
void ExpectBoundLines(void (*binder)(void), std::initializer_list<bound_line_t> main_lines,
                      std::initializer_list<bound_line_t> extra_lines);

#endif
