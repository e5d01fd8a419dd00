/*
 * Lets tests select a game, bind its settings and look at the outcome as text, either the lines a
 * save would write or the frame of the active window. SelectGame comes first in each path, since
 * the binder or the main menu then works for that game. Configuration text goes through strings in
 * memory, not through files.
 */
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include "m_config.h"
#include "mainmenu.h"
#include "mode.h"
#include "test_support.h"
#include "textscreen.h"
#include "txt_test_harness.h"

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
    // A 10-letter name gets 20 spaces and a 29-letter one gets 1, so both values start in column
    // 31. A longer name still gets one space, and its value starts further right.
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
        // Drops what the previous round bound, which would otherwise show up among this game's
        // lines.
        ResetProcessState();
        SelectGame(game.name);
        binder();
        EXPECT_EQ(M_DefaultsText(false), LinesOf(main_lines, game.bit)) << game.name;
        EXPECT_EQ(M_DefaultsText(true), LinesOf(extra_lines, game.bit)) << game.name;
    }
}

void BindGame(const char *game, void (*binder)(void), const std::string &lines)
{
    SelectGame(game);
    binder();
    // each name belongs to one of the files, the other skips it
    M_LoadDefaultsText(false, lines.data(), lines.size());
    M_LoadDefaultsText(true, lines.data(), lines.size());
}

std::string SavedLine(const std::string &name)
{
    const std::string text = M_DefaultsText(false) + M_DefaultsText(true);
    // The name with its padding, without the newline. The padding keeps a name from matching a
    // longer one that begins with it.
    const std::string start = ConfigLine(name, "").substr(0, 30);

    for (size_t at = 0; at < text.size();)
    {
        size_t end = text.find('\n', at) + 1;
        if (text.compare(at, start.size(), start) == 0)
        {
            return text.substr(at, end - at);
        }
        at = end;
    }
    return "";
}

std::string ActiveWindowDump()
{
    TXT_DrawDesktop();
    const txt_window_t *window = TXT_GetActiveWindow();
    if (window == nullptr)
    {
        return "";
    }
    return txt_test::ScreenDump(txt_test::Area{window->window_x, window->window_y,
                                               static_cast<int>(window->window_w),
                                               static_cast<int>(window->window_h)});
}

bool ActiveWindowShows(const std::string &text)
{
    return ActiveWindowDump().find(text) != std::string::npos;
}

void CloseAllWindows()
{
    // Asks again after each close, since closing a window makes another one active.
    while (TXT_GetActiveWindow() != nullptr)
    {
        TXT_CloseWindow(TXT_GetActiveWindow());
    }
}

std::string OpenFromMainMenu(const char *game, const std::string &button)
{
    SelectGame(game);
    MainMenu();
    return txt_test::ActivateCaption(button) ? ActiveWindowDump() : "";
}
