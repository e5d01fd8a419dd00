#include "restore_defaults.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_config.h"
#include "mainmenu.h"
#include "multiplayer.h"
#include "settings_test_support.h"
#include "test_support.h"
#include "textscreen.h"
#include "txt_test_harness.h"

namespace
{

// A value other than the variable's start value, as its file line holds it.
std::string ChangedValue(const default_t &variable)
{
    const std::string start = M_StartValueText(&variable);

    switch (variable.type)
    {
    case DEFAULT_STRING:
        return "\"changed\"";
    case DEFAULT_FLOAT:
        return std::to_string(std::stof(start) + 1);
    case DEFAULT_KEY:
        return std::to_string(std::stoi(start) % 120 + 1);
    default:
        // a switch or a choice shows the difference too
        return std::stoll(start, nullptr, 0) == 0 ? "1" : "0";
    }
}

// Every bound variable of both files changed, as the lines of a file.
std::string ChangedLines()
{
    std::string lines;

    for (boolean extra : {false, true})
    {
        for (const default_t &variable : M_Variables(extra))
        {
            if (variable.bound)
            {
                lines += ConfigLine(variable.name, ChangedValue(variable));
            }
        }
    }
    return lines;
}

// The value of each line of a saved file, by name.
std::map<std::string, std::string> FileValues(const std::string &path)
{
    std::map<std::string, std::string> values;
    std::istringstream lines(ReadFileContents(path));
    std::string line;

    while (std::getline(lines, line))
    {
        const size_t end = line.find(' ');
        const size_t value = line.find_first_not_of(' ', end);
        if (value != std::string::npos)
        {
            values[line.substr(0, end)] = line.substr(value);
        }
    }
    return values;
}

// Setup of the game as it starts, its files in a temporary directory.
class RestoreDefaultsTest : public txt_test::DesktopTest
{
  protected:
    void Start(const char *game)
    {
        SelectGame(game);
        args_ = std::make_unique<ScopedArgs>(
            std::vector<std::string>{"pelmy-setup", "-config", Main(), "-extraconfig", Extra()});
        InitBindings();
        SetChatMacroDefaults();
        SetPlayerNameDefault();
    }

    // Loads files in which every setting differs from its start value.
    void LoadChangedFiles()
    {
        const std::string lines = ChangedLines();
        dir_.WriteFile("main.cfg", lines);
        dir_.WriteFile("extra.cfg", lines);
        M_LoadDefaults();
    }

    // Opens the window through the buttons with these captions.
    static std::string Open(const std::vector<std::string> &path)
    {
        CloseAllWindows();
        MainMenu();
        for (const std::string &caption : path)
        {
            EXPECT_TRUE(txt_test::ActivateCaption(caption)) << caption;
        }
        return ActiveWindowDump();
    }

    std::string Main() const { return dir_.Path("main.cfg"); }
    std::string Extra() const { return dir_.Path("extra.cfg"); }

    TempDir dir_;
    std::unique_ptr<ScopedArgs> args_;
};

// One window of a game, the settings its "Restore defaults" gives back
// their start values, and some it keeps.
struct restore_case_t
{
    const char *game;
    std::vector<std::string> path;
    std::vector<std::string> restored, kept;
};

void PrintTo(const restore_case_t &c, std::ostream *out)
{
    *out << c.game << ": " << c.path.back();
}

const restore_case_t kRestoreCases[] = {
    {"gorv", {"Configure Display"}, {"fullscreen", "window_width"}, {"aspect_ratio_correct"}},
    {"malvane", {"Configure Sound"}, {"snd_sfxdevice", "snd_dmxoption"}, {"sfx_volume"}},
    {"pindle", {"Configure Sound"}, {"show_talk", "snd_musicdevice"}, {"snd_samplerate"}},
    {"tolbe", {"Compatibility"}, {"vanilla_demo_limit"}, {"fullscreen"}},
    {"gorv", {"Configure Keyboard"}, {"key_fire", "joyb_speed"}, {"key_menu_activate"}},
    {"malvane",
     {"Configure Keyboard", "More controls..."},
     {"key_lookup", "key_weapon1"},
     {"key_fire"}},
    {"gorv",
     {"Configure Keyboard", "Other keys..."},
     {"key_menu_activate", "key_map_toggle"},
     {"key_up", "mouseb_fire"}},
    {"gorv", {"Configure Mouse"}, {"mouseb_fire", "mouse_sensitivity"}, {"mouseb_jump"}},
    {"malvane",
     {"Configure Mouse", "More controls..."},
     {"mouseb_forward", "mouseb_invleft"},
     {"mouseb_fire"}},
    {"gorv",
     {"Configure Gamepad/Joystick"},
     {"joyb_fire", "joystick_guid", "use_joystick", "joystick_x_axis"},
     {"key_fire"}},
    {"tolbe", {"Multiplayer Configuration"}, {"player_name", "chatmacro3"}, {"key_multi_msg"}},
};

// Each case starts setup afresh, with a fixture of its own.
class RestoreDefaultsWindowTest : public RestoreDefaultsTest,
                                  public testing::WithParamInterface<restore_case_t>
{
};

// Each window gets back what it showed at the start, and the saved files
// hold the start values of its settings and the changed values of the
// others.
TEST_P(RestoreDefaultsWindowTest, EachWindowRestoresItsOwnSettingsOnly)
{
    const restore_case_t &c = GetParam();
    Start(c.game);
    const std::string start_window = Open(c.path);
    CloseAllWindows();
    LoadChangedFiles();
    ASSERT_NE(Open(c.path), start_window) << c.path.back();

    ASSERT_TRUE(txt_test::ActivateCaption("Restore defaults"));
    ASSERT_TRUE(txt_test::ActivateCaption("Yes"));
    EXPECT_EQ(ActiveWindowDump(), start_window) << c.path.back();

    ASSERT_TRUE(M_SaveDefaults());
    std::map<std::string, std::string> saved = FileValues(Main());
    saved.merge(FileValues(Extra()));
    for (const std::string &name : c.restored)
    {
        EXPECT_EQ(saved[name], M_StartValueText(M_FindVariable(name.c_str())))
            << c.game << " " << name;
    }
    for (const std::string &name : c.kept)
    {
        EXPECT_EQ(saved[name], ChangedValue(*M_FindVariable(name.c_str())))
            << c.game << " " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RestoreDefaultsWindowTest, testing::ValuesIn(kRestoreCases));

// "No" and Escape leave every setting as it was.
TEST_F(RestoreDefaultsTest, NoKeepsTheSettings)
{
    Start("gorv");
    LoadChangedFiles();
    const std::string changed = M_DefaultsText(false) + M_DefaultsText(true);
    Open({"Configure Mouse"});
    ASSERT_TRUE(txt_test::ActivateCaption("Restore defaults"));
    EXPECT_TRUE(ActiveWindowShows("Restore the defaults of"));
    ASSERT_TRUE(txt_test::ActivateCaption("No"));
    ASSERT_TRUE(txt_test::ActivateCaption("Restore defaults"));
    txt_test::PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(ActiveWindowShows("Mouse configuration"));
    EXPECT_EQ(M_DefaultsText(false) + M_DefaultsText(true), changed);
}

} // namespace
