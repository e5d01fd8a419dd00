/*
 * Checks that the screen opens fullscreen or windowed as setup.cfg says, and that switching with a
 * key rewrites that file. Both tests walk a table of cases. For each case they call
 * RememberFullscreen before a ScopedScreen opens, because the remembered state has to be in place
 * by then, and afterwards compare TXT_IsFullscreen and the file's text with the row.
 */
#include "fullscreen_setting.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "m_config.h"
#include "test_support.h"
#include "txt_sdl.h"
#include "txt_test_harness.h"

namespace
{

using namespace std::string_literals;

// setup.cfg in a configuration directory of the test's own
class FullscreenSettingTest : public ::testing::Test
{
  protected:
    void SetUp() override { M_SetConfigDir((dir_.path() + "/").c_str()); }

    std::string File() const { return ReadFileContents(dir_.Path("setup.cfg")); }

    TempDir dir_;
};

TEST_F(FullscreenSettingTest, TheWindowOpensAsTheFileSaysAndADamagedFileMeansAWindow)
{
    const struct
    {
        const char *text; // null: no file
        bool fullscreen;
    } cases[] = {
        {nullptr, false},
        {"fullscreen 1\n", true},
        {"fullscreen 1", true},
        {"fullscreen 1\r\n", true},
        {"fullscreen 0\n", false},
        {"", false},
        {"fullscreen 2\n", false},
        {"fullscreen\n", false},
        {"fullscreen 1\nfullscreen 0\n", false},
        {"\x7f"
         "ELF\x01\x01",
         false},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(no file)");
        // The rows share one directory, so without this a row with null text would find the file
        // of the row before it, wherever it stands in the table.
        std::filesystem::remove(dir_.Path("setup.cfg"));
        if (c.text != nullptr)
        {
            dir_.WriteFile("setup.cfg", c.text);
        }
        RememberFullscreen();
        {
            // The inner block destroys the screen before the file is compared, so a write made
            // while closing would show up too.
            txt_test::ScopedScreen screen;
            ASSERT_TRUE(screen.ok());
            EXPECT_EQ(TXT_IsFullscreen() != 0, c.fullscreen);
        }
        // reading never changes the file
        if (c.text != nullptr)
        {
            EXPECT_EQ(File(), c.text);
        }
    }
}

TEST_F(FullscreenSettingTest, EachSwitchIsSavedAndTheNextStartFollowsIt)
{
    // Each run starts from the file the one before left: "fullscreen 1" from the first opens the
    // second in fullscreen, and its "fullscreen 0" opens the third in a window.
    const struct
    {
        SDL_Scancode key;
        SDL_Keymod mod;
        bool opens_fullscreen;
        const char *file; // after the switch
    } runs[] = {
        {SDL_SCANCODE_F11, KMOD_NONE, false, "fullscreen 1\n"},
        {SDL_SCANCODE_RETURN, KMOD_LALT, true, "fullscreen 0\n"},
        {SDL_SCANCODE_F11, KMOD_NONE, false, "fullscreen 1\n"},
    };
    // a damaged file is replaced at the first switch
    dir_.WriteFile("setup.cfg", "damaged\0"s);
    for (const auto &run : runs)
    {
        SCOPED_TRACE(run.file);
        RememberFullscreen();
        txt_test::ScopedScreen screen;
        ASSERT_TRUE(screen.ok());
        EXPECT_EQ(TXT_IsFullscreen() != 0, run.opens_fullscreen);
        txt_test::PressKey(run.key, run.mod);
        EXPECT_EQ(TXT_IsFullscreen() != 0, !run.opens_fullscreen);
        EXPECT_EQ(File(), run.file);
    }
}

} // namespace
