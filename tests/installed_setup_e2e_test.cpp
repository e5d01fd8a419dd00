// The installed programs, run from the tree that `cmake --install` made
// under a DESTDIR: the per-game links pick their game by their own name.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_harness.h"

namespace
{

const std::string games_dir = std::string(PELMY_INSTALL_ROOT) + "/usr/games/";

TEST(InstalledSetup, TheGameLinkAnswersVersion)
{
    ProcessResult r = RunProcess({games_dir + "pelmy-malvane-setup", "-version"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Pelmy Gorv 5.8.0\n");
}

TEST(InstalledSetup, TheQueryToolRunsAndRefusesAMissingAddress)
{
    ProcessResult r = RunProcess({games_dir + "pelmy-query"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Usage: pelmy-query"), std::string::npos) << r.err;
}

TEST(InstalledSetup, EachGameLinkOpensSetupForItsGame)
{
    const struct
    {
        const char *link;
        const char *title;
    } cases[] = {
        {"pelmy-gorv-setup", "^Pelmy Gorv Setup ver 5\\.8\\.0$"},
        {"pelmy-malvane-setup", "^Pelmy Malvane Setup ver 5\\.8\\.0$"},
        {"pelmy-tolbe-setup", "^Pelmy Tolbe Setup ver 5\\.8\\.0$"},
        {"pelmy-pindle-setup", "^Pelmy Pindle Setup ver 5\\.8\\.0$"},
    };
    TempDir home;
    XServer x;
    for (const auto &c : cases)
    {
        // no game data, no files of the user's own: only the name chooses
        E2eProgram setup(x, {games_dir + c.link},
                         {"HOME=" + home.path(), "XDG_DATA_HOME=" + home.Path("data"),
                          "XDG_DATA_DIRS=" + home.Path("shared"),
                          "XDG_CONFIG_HOME=" + home.Path("config"), "TEMP=" + home.path(), "TMPDIR",
                          "GORVWADDIR", "GORVWADPATH", "TEXTSCREEN_FONT=normal"});
        // the window's title is the game's; setup is ended when it goes
        EXPECT_TRUE(setup.WaitForWindow(c.title)) << c.link;
    }
}

} // namespace
