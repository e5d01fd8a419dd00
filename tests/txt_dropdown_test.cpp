#include "txt_dropdown.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "txt_desktop.h"
#include "txt_label.h"
#include "txt_main.h"
#include "txt_test_harness.h"
#include "txt_test_widgets.h"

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

const char *const skills[] = {"Easy", "Medium", "Hard", "Nightmare!"};

class DropdownTest : public txt_test::DesktopTest
{
  protected:
    // A list of the skills in a window of its own, at (2, row), its
    // "changed" logged; drawn, so that it is laid out and selected.
    txt_dropdown_list_t *OpenList(int row = 2, const char *const *values = skills, int count = 4)
    {
        txt_dropdown_list_t *list = TXT_NewDropdownList(&variable, values, count);
        TXT_SignalConnect(list, "changed", txt_test::LogCallback, &changed);
        window = OpenWindowWith({list}, 0, row - 1);
        return list;
    }

    // The popup, opened with Enter and laid out.
    txt_window_t *OpenPopup()
    {
        PressKey(SDL_SCANCODE_RETURN);
        txt_window_t *popup = TXT_GetActiveWindow();
        EXPECT_NE(popup, window);
        TXT_LayoutWindow(popup);
        return popup;
    }

    int variable = 0;
    txt_window_t *window = nullptr;
    Log log;
    LogEntry changed{&log, "changed"};
};

TEST_F(DropdownTest, TheClosedListShowsTheChosenEntryAsWideAsTheLongest)
{
    variable = 1;
    txt_dropdown_list_t *list = OpenList();

    EXPECT_EQ(list->widget.w, 10u);
    EXPECT_EQ(Row(2, 2, 12), "Medium     │\n");
    for (int invalid : {-1, 4})
    {
        variable = invalid;
        TXT_DrawDesktop();
        EXPECT_EQ(Row(2, 2, 12), "???        │\n") << invalid;
    }
    EXPECT_EQ(TXT_WidgetKeyPress(list, ' '), 0);
}

TEST_F(DropdownTest, AnInvalidChoiceOfShortEntriesIsWiderThanTheList)
{
    const char *const short_entries[] = {"a", "bc"};
    variable = 7;
    OpenList(2, short_entries, 2);

    // over the window's margin
    EXPECT_EQ(Row(2, 0, 8), "│ ???│▒▒\n");
}

TEST_F(DropdownTest, ThePopupPutsTheChosenEntryOverTheList)
{
    variable = 2;
    OpenList(12);
    OpenPopup();
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{0, 8, 16, 9}, true));
}

TEST_F(DropdownTest, ThePopupStaysBetweenTheTitleLineAndTheBottomLine)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i)
    {
        texts.push_back("Entry " + std::to_string(i));
    }
    std::vector<const char *> many;
    for (const std::string &text : texts)
    {
        many.push_back(text.c_str());
    }
    const struct
    {
        int row, count, choice, top;
    } cases[] = {
        {12, 4, 2, 9},  // over the list
        {12, 4, -1, 9}, // no valid choice: centred
        {12, 7, 9, 8},  // no valid choice: the middle entry over the list
        {2, 8, 5, 1},   // not over the title line
        {3, 4, 2, 1},   // row 0 is the title line's too
        {3, 4, 1, 1},   // row 1 is free
        {20, 6, 0, 16}, // not over the bottom line
        {20, 4, 0, 18}, // the bottom frame line may take row 23
        {19, 4, 0, 18}, // and stays where it fits
        // more entries than rows: clipped at the top, or at the bottom
        {10, 40, 0, -18},
        {2, 40, 35, 1},
    };
    for (const auto &c : cases)
    {
        variable = c.choice;
        OpenList(c.row, many.data(), c.count);
        txt_window_t *popup = OpenPopup();
        EXPECT_EQ(popup->window_y, c.top) << c.row << " " << c.count << " " << c.choice;
        EXPECT_EQ(popup->window_x, 0);
        // drawn whole or clipped, the frame never leaves the screen buffer
        TXT_DrawDesktop();
        PressKey(SDL_SCANCODE_DOWN);
        TXT_DrawDesktop();
        PressKey(SDL_SCANCODE_ESCAPE);
        TXT_CloseWindow(window);
    }
}

TEST_F(DropdownTest, ChoosingAnEntryStoresItAndEmitsChanged)
{
    variable = 1;
    OpenList();
    OpenPopup();
    PressKey(SDL_SCANCODE_DOWN);
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(variable, 2);
    EXPECT_EQ(TXT_GetActiveWindow(), window);
    EXPECT_EQ(log, Log{"changed"});

    // the same entry again still counts
    OpenPopup();
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(variable, 2);
    EXPECT_EQ(log, (Log{"changed", "changed"}));
}

TEST_F(DropdownTest, AnInvalidChoiceSelectsTheFirstEntry)
{
    variable = -3;
    OpenList();
    OpenPopup();
    TXT_DrawDesktop();
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(variable, 0);
}

TEST_F(DropdownTest, EscapeAndClicksOutsideCloseThePopupWithoutAChange)
{
    variable = 1;
    OpenList(12);

    OpenPopup();
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(TXT_GetActiveWindow(), window);

    // the entries lie at columns 2 to 11 of rows 11 to 14
    const struct
    {
        int column, row;
        bool closes;
    } cases[] = {
        {30, 5, true},  {1, 12, true}, {12, 12, false}, {5, 10, false},
        {5, 15, false}, {5, 16, true}, {13, 12, true},
    };
    for (const auto &c : cases)
    {
        txt_window_t *popup = OpenPopup();
        TXT_DrawDesktop();
        txt_test::ClickCell(c.column, c.row, SDL_BUTTON_RIGHT);
        EXPECT_EQ(TXT_GetActiveWindow() == window, c.closes) << c.column << "," << c.row;
        if (TXT_GetActiveWindow() == popup)
        {
            TXT_CloseWindow(popup);
        }
    }
    EXPECT_EQ(variable, 1);
    EXPECT_EQ(log, Log{});
}

TEST_F(DropdownTest, TheWheelOverThePopupMovesItsSelection)
{
    variable = 1;
    OpenList(12);
    txt_window_t *popup = OpenPopup();
    TXT_DrawDesktop();

    // away from the user is up; past the ends nothing moves
    txt_test::MoveMouseToCell(5, 12);
    for (int wheel : {-1, -1, -1, 1})
    {
        txt_test::PushWheel(0, wheel);
        txt_test::DispatchAll();
    }
    EXPECT_EQ(TXT_GetActiveWindow(), popup);
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(Area{0, 8, 16, 9}, true));

    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(variable, 2);
    EXPECT_EQ(log, Log{"changed"});
}

TEST_F(DropdownTest, ALeftClickOpensThePopupAndChoosesAnEntry)
{
    variable = 0;
    OpenList(12);

    txt_test::ClickCell(4, 12, SDL_BUTTON_RIGHT);
    EXPECT_EQ(TXT_GetActiveWindow(), window);
    txt_test::ClickCell(4, 12);
    ASSERT_NE(TXT_GetActiveWindow(), window);
    TXT_DrawDesktop();
    txt_test::ClickCell(4, 14);
    EXPECT_EQ(TXT_GetActiveWindow(), window);
    EXPECT_EQ(variable, 2);
    EXPECT_EQ(log, Log{"changed"});
}

void CloseEverything(void *, void *)
{
    while (TXT_GetActiveWindow() != nullptr)
    {
        TXT_CloseWindow(TXT_GetActiveWindow());
    }
}

TEST_F(DropdownTest, AChangedCallbackMayCloseEveryWindow)
{
    txt_dropdown_list_t *list = OpenList();
    TXT_SignalConnect(list, "changed", CloseEverything, nullptr);
    OpenPopup();
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
}

} // namespace
