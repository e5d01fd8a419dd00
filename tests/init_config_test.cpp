// The start-up order as a whole (InitConfig: every binder, the defaults,
// loading), seen through the two configuration files a save writes.
//
// The files a fresh start writes are the golden files
// tests/golden/config/startup/GAME.main.txt and GAME.extra.txt (the
// end-to-end test of "Yes" compares with them too). After a change to a
// binder or a start value, rewrite them and read the difference:
//
//   PELMY_UPDATE_GOLDEN=1 ctest --test-dir build/debug -R 'InitConfig|SetupE2eTest.Yes'
//   git diff tests/golden/config

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_config.h"
#include "mainmenu.h"
#include "mode.h"
#include "test_support.h"
#include "txt_test_harness.h"

namespace
{

const struct
{
    const char *game;
    const char *main_file;
    const char *extra_file;
} kGames[] = {
    {"gorv", "default.cfg", "pelmy-gorv.cfg"},
    {"malvane", "malvane.cfg", "pelmy-malvane.cfg"},
    {"tolbe", "tolbe.cfg", "pelmy-tolbe.cfg"},
    {"pindle", "pindle.cfg", "pelmy-pindle.cfg"},
};

void NoConfiguration(void) {}

struct SavedFiles
{
    std::string main, extra;
};

// A home of its own: the per-user directory, the temporary directory and
// the data file search all in there, and a fixed user name.
class StartUp
{
  public:
    explicit StartUp(const char *game) : game_(game) {}

    // The per-user directory where the configuration files live.
    std::string ConfigDir() const { return home_.Path("data/pelmy-gorv/"); }

    // Sets the game, runs InitConfig and saves, as a fresh start of setup;
    // the two files then, as golden files hold them (ConfigFileForGolden).
    SavedFiles RunAndSave(const char *main_file, const char *extra_file) const
    {
        ResetProcessState();
        {
            ScopedEnv env[] = {
                {"HOME", home_.path().c_str()},
                {"XDG_DATA_HOME", home_.Path("data").c_str()},
                {"XDG_DATA_DIRS", home_.Path("shared").c_str()},
                {"TEMP", home_.path().c_str()},
                {"GORVWADDIR", home_.Path("wads").c_str()},
                {"GORVWADPATH", nullptr},
                {"USER", "tester"},
                {"LOGNAME", "tester"},
                {"USERNAME", "tester"},
            };
            ScopedArgs args({"pelmy-setup", "-game", game_});
            testing::internal::CaptureStdout();
            SetupMission(NoConfiguration);
            InitConfig();
            testing::internal::GetCapturedStdout();
            EXPECT_TRUE(M_SaveDefaults()) << M_GetSaveError();
        }
        return {Contents(ConfigDir() + main_file), Contents(ConfigDir() + extra_file)};
    }

    const TempDir &home() const { return home_; }

  private:
    std::string Contents(const std::string &path) const
    {
        return ConfigFileForGolden(ReadFileContents(path), home_.path());
    }

    const char *game_;
    TempDir home_;
};

// The names of a configuration file's lines.
std::set<std::string> Names(const std::string &text)
{
    std::set<std::string> names;
    std::istringstream lines(text);
    for (std::string name, rest; lines >> name && std::getline(lines, rest);)
    {
        names.insert(name);
    }
    return names;
}

// The lines of text whose names are among names, in their order.
std::string LinesNamed(const std::string &text, const std::set<std::string> &names)
{
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        if (names.count(line.substr(0, line.find(' '))) != 0)
        {
            kept += line + "\n";
        }
    }
    return kept;
}

TEST(InitConfig, AFreshStartWritesEveryBoundSettingOfEachGame)
{
    for (const auto &g : kGames)
    {
        SavedFiles saved = StartUp(g.game).RunAndSave(g.main_file, g.extra_file);
        txt_test::ExpectGolden(saved.main, std::string("config/startup/") + g.game + ".main");
        txt_test::ExpectGolden(saved.extra, std::string("config/startup/") + g.game + ".extra");
    }
}

// The bindings of a start of setup for the game, as a save would write them.
std::string BoundText(const char *game)
{
    ScopedArgs args({"pelmy-setup", "-game", game});
    SetupMission(NoConfiguration);
    InitBindings();
    return M_DefaultsText(false) + M_DefaultsText(true);
}

// A start after another one, of any game and whatever it changed, binds
// the same lines with the same start values as a first start.
TEST(InitConfig, EachStartAfterAResetBindsTheStartValues)
{
    std::vector<std::string> first;
    for (const auto &g : kGames)
    {
        ResetProcessState();
        first.push_back(BoundText(g.game));
    }
    for (size_t i = std::size(kGames); i-- > 0;)
    {
        // the previous start changed what the cheat changes, and every text
        SensibleDefaults();
        for (const char *text : {"video_driver", "snd_musiccmd", "player_name", "chatmacro0"})
        {
            M_SetVariable(text, "changed");
        }
        ResetProcessState();
        EXPECT_EQ(BoundText(kGames[i].game), first[i]) << kGames[i].game;
    }
}

// A complete file of the kind the game writes (every name of both tables,
// none at its default) read and saved again unchanged: each bound line
// comes back byte for byte, and only the unbound ones go.
TEST(InitConfig, AnUnchangedSaveKeepsEveryBoundLine)
{
    const std::string complete_main = ReadFileContents(PELMY_FIXTURE_DIR "/complete.main.cfg");
    const std::string complete_extra = ReadFileContents(PELMY_FIXTURE_DIR "/complete.extra.cfg");
    ASSERT_FALSE(complete_main.empty());
    ASSERT_FALSE(complete_extra.empty());

    for (const auto &g : kGames)
    {
        SavedFiles fresh = StartUp(g.game).RunAndSave(g.main_file, g.extra_file);

        StartUp complete(g.game);
        complete.home().WriteFile(std::string("data/pelmy-gorv/") + g.main_file, complete_main);
        complete.home().WriteFile(std::string("data/pelmy-gorv/") + g.extra_file, complete_extra);
        SavedFiles saved = complete.RunAndSave(g.main_file, g.extra_file);

        // the saved files are read with the player name masked, as for the
        // golden files
        EXPECT_EQ(saved.main, ConfigFileForGolden(LinesNamed(complete_main, Names(fresh.main)), ""))
            << g.game;
        EXPECT_EQ(saved.extra,
                  ConfigFileForGolden(LinesNamed(complete_extra, Names(fresh.extra)), ""))
            << g.game;
    }
}

} // namespace
