#include "settings_test_support.h"

#include <gtest/gtest.h>

#include "m_config.h"
#include "mode.h"
#include "test_support.h"

namespace
{

void NoConfiguration(void) {}

std::string LinesOf(std::initializer_list<bound_line_t> lines, unsigned game)
{
    std::string text;

    for (const bound_line_t &line : lines)
    {
        if ((line.games & game) != 0)
        {
            text += ConfigLine(line.name, line.value);
        }
    }
    return text;
}

} // namespace

std::string ConfigLine(const std::string &name, const std::string &value)
{
    return name + std::string(name.size() < 29 ? 30 - name.size() : 1, ' ') + value + "\n";
}

void SelectGame(const char *game)
{
    ScopedArgs args({"pelmy-setup", "-game", game});
    SetupMission(NoConfiguration);
}

void ExpectBoundLines(void (*binder)(void), std::initializer_list<bound_line_t> main_lines,
                      std::initializer_list<bound_line_t> extra_lines)
{
    for (const game_t &game : kGames)
    {
        RunIsolated(
            [&]
            {
                SelectGame(game.name);
                binder();
                EXPECT_EQ(M_DefaultsText(false), LinesOf(main_lines, game.bit)) << game.name;
                EXPECT_EQ(M_DefaultsText(true), LinesOf(extra_lines, game.bit)) << game.name;
            });
    }
}
