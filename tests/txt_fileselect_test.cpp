#include "txt_fileselect.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "txt_button.h"
#include "txt_desktop.h"
#include "txt_main.h"
#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Area;
using txt_test::Log;
using txt_test::LogEntry;
using txt_test::OpenWindowWith;
using txt_test::PressKey;
using txt_test::Row;
using txt_test::ScreenDump;
using txt_test::TypeText;

const char *const cfg_files[] = {"cfg", nullptr};

class FileSelectTest : public txt_test::DesktopTest
{
  protected:
    // A selector in a window of its own at (2, 2) above a button, its
    // "changed" logged.
    txt_fileselect_t *OpenSelector(int size)
    {
        txt_fileselect_t *fileselect =
            TXT_NewFileSelector(&path.value, size, "Select the file", cfg_files);
        TXT_SignalConnect(fileselect, "changed", txt_test::LogCallback, &changed);
        OpenWindowWith({fileselect, TXT_NewButton("Other")});
        return fileselect;
    }

    txt_test::HeapText path;
    Log log;
    LogEntry changed{&log, "changed"};
};

TEST_F(FileSelectTest, ALongPathShowsItsEndBehindTheMarkerOnBlack)
{
    path.Set("/usr/share/games/gorv/music/timidity.cfg");
    OpenSelector(34);
    // the button takes the focus: the idle field shows on black
    PressKey(SDL_SCANCODE_DOWN);
    TXT_DrawDesktop();

    // the triple bar, a space and a 32-column field: the mark and the last
    // 30 characters, a column left for the cursor
    std::string attributes = "1F 1F";
    for (int i = 0; i < 32; ++i)
    {
        attributes += " 0F";
    }
    EXPECT_EQ(ScreenDump(Area{2, 2, 34, 1}, true),
              "≡ «/games/gorv/music/timidity.cfg \n--\n" + attributes + "\n");
}

TEST_F(FileSelectTest, ThePathIsTypedAndStoredWhenTheFocusMoves)
{
    path.Set("/old");
    txt_fileselect_t *fileselect = OpenSelector(20);

    EXPECT_EQ(TXT_CanSelectFiles(), 0);
    PressKey(SDL_SCANCODE_RETURN);
    ASSERT_EQ(fileselect->inputbox->editing, 1);
    TypeText("/x");
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_STREQ(path.value, "/old");
    EXPECT_EQ(fileselect->inputbox->editing, 0);

    txt_test::ClickCell(5, 2);
    ASSERT_EQ(fileselect->inputbox->editing, 1);
    TypeText("/new");
    txt_test::ClickCell(3, 3);
    EXPECT_STREQ(path.value, "/old/new");
    EXPECT_EQ(log, Log{"changed"});
    EXPECT_FALSE(txt_test::TakesText());
}

TEST_F(FileSelectTest, NarrowSelectorsDrawWithinTheirCell)
{
    path.Set("/a/long/path");
    for (int size : {0, 1, 2, 3})
    {
        txt_fileselect_t *fileselect = TXT_NewFileSelector(&path.value, size, "", cfg_files);
        OpenWindowWith({fileselect});
        PressKey(SDL_SCANCODE_RETURN);
        TXT_DrawDesktop();
        EXPECT_EQ(fileselect->inputbox->widget.w, static_cast<unsigned int>(std::max(size - 2, 0)))
            << size;
        // the margin and the frame right of the cell are left alone
        EXPECT_EQ(Row(2, 2 + size, 2), " │\n") << size;
        TXT_CloseWindow(TXT_GetActiveWindow());
    }
    EXPECT_STREQ(path.value, "/a/long/path");
}

TEST_F(FileSelectTest, NoNativeDialog)
{
    EXPECT_EQ(TXT_CanSelectFiles(), 0);
    EXPECT_EQ(TXT_SelectFile("Select a directory", TXT_DIRECTORY), nullptr);
    EXPECT_STREQ(TXT_DIRECTORY[0], "__directory__");
    EXPECT_EQ(TXT_DIRECTORY[1], nullptr);
}

} // namespace
