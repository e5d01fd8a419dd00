/*
 * Checks how data files are located by name, by a mask of missions or by command-line options, and
 * what the name tables answer. A test arranges environment variables and files, then hands its
 * searches to InTree as a body. Variables have to be set before the first search that builds the
 * list, while files may still appear later. Returned paths that are compared go through Found,
 * which also frees them.
 */
#include "d_iwad.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "deh_str.h"
#include "m_config.h"
#include "m_misc.h"
#include "test_support.h"

// Each search runs from a fresh start (the directory list is built by the
// first search), inside a temporary tree that stands in for the user's
// home, the system's data directories and the current directory.

namespace
{

// Takes ownership: the path is copied and freed, so the caller must not use it again. A null
// result becomes "(null)", which lets a miss be compared like a hit, and free accepts null.
std::string Found(char *path)
{
    std::string result = path != nullptr ? path : "(null)";
    free(path);
    return result;
}

class DataFiles : public testing::Test
{
  protected:
    // Must stay the first member: the ones below call root_.Path while they are being constructed,
    // and they are destroyed before the tree is.
    TempDir root_;
    ScopedEnv home_{"HOME", root_.Path("home").c_str()};
    ScopedEnv data_home_{"XDG_DATA_HOME", root_.Path("xdg").c_str()};
    // The doubled colon leaves an empty part in the middle, so a search has to get past it to
    // reach share2.
    ScopedEnv data_dirs_{"XDG_DATA_DIRS",
                         (root_.Path("share1") + "::" + root_.Path("share2")).c_str()};
    ScopedEnv wad_dir_{"GORVWADDIR", nullptr};
    ScopedEnv wad_path_{"GORVWADPATH", nullptr};

    std::string Put(const std::string &name) { return root_.WriteFile(name, "IWAD"); }

    // Runs body from a fresh start with root/cwd as the current directory.
    void InTree(const std::function<void()> &body)
    {
        // Writing a file creates the directories above it, so cwd exists by the time it is
        // entered.
        Put("cwd/.keep");
        ScopedCurrentDir cwd(root_.Path("cwd"));
        // Drops the directory list of an earlier search, so one test can call InTree again with a
        // different environment.
        ResetProcessState();
        // Leaves just a program name, so D_FindIWAD sees no options unless the body sets its own.
        ScopedArgs args({"setup"});
        body();
    }
};

TEST_F(DataFiles, DirectoriesAreSearchedInOrder)
{
    setenv("GORVWADDIR", root_.Path("waddir").c_str(), 1);
    setenv("GORVWADPATH", (root_.Path("path1") + ":" + root_.Path("path2")).c_str(), 1);

    // from the last place searched to the first: each new file wins
    const char *places[] = {
        "home/.local/share/Steam/steamapps/common/Gorv 2/base/gorv2.wad",
        "share2/games/gorv/gorv2.wad",
        "share1/games/gorv/GORV2.WAD",
        "xdg/games/gorv/gorv2.wad",
        "path2/gorv2.wad",
        "path1/Gorv2.wad",
        "waddir/gorv2.wad",
    };
    InTree(
        [&]
        {
            // This miss builds the list before any of the places exist. The hits below show that
            // directories are listed without existing yet and that files are looked up afresh by
            // each search.
            EXPECT_EQ(Found(D_FindWADByName("gorv2.wad")), "(null)");
            for (const char *place : places)
            {
                Put(place);
                // The name is matched regardless of case and the path comes back as spelled on
                // disk: a search for gorv2.wad gives share1/games/gorv/GORV2.WAD.
                EXPECT_EQ(Found(D_FindWADByName("gorv2.wad")), root_.Path(place)) << place;
            }
            Put("cwd/gorv2.wad");
            // A hit in the current directory is returned as the bare name, without a directory in
            // front.
            EXPECT_EQ(Found(D_FindWADByName("gorv2.wad")), "gorv2.wad");
        });
}

TEST_F(DataFiles, DataHomeDefaultsToTheUsersShareDirectory)
{
    // Without the variable, the search falls back to .local/share below HOME.
    unsetenv("XDG_DATA_HOME");
    std::string file = Put("home/.local/share/games/gorv/tolbe.wad");
    InTree([&] { EXPECT_EQ(Found(D_FindWADByName("tolbe.wad")), file); });
}

TEST_F(DataFiles, CurrentDirectoryIsTriedBeforeTheListIsBuilt)
{
    Put("cwd/gorv.wad");
    std::string late = Put("late/tolbe.wad");
    InTree(
        [&]
        {
            EXPECT_EQ(Found(D_FindWADByName("gorv.wad")), "gorv.wad");
            // the list is built on the first search that needs it, so it
            // still sees a variable set now
            setenv("GORVWADDIR", root_.Path("late").c_str(), 1);
            EXPECT_EQ(Found(D_FindWADByName("tolbe.wad")), late);
            unsetenv("GORVWADDIR");
            // The list is not rebuilt, so a directory stays in it after its variable is gone.
            EXPECT_EQ(Found(D_FindWADByName("tolbe.wad")), late);
        });
}

TEST_F(DataFiles, EnvironmentMayNameTheFileItself)
{
    std::string file = Put("games/gorv2.wad");
    setenv("GORVWADDIR", file.c_str(), 1);
    InTree(
        [&]
        {
            EXPECT_EQ(Found(D_FindWADByName("GORV2.WAD")), file);
            // A variable that names a file serves only searches for that file's name; other names
            // must not get it.
            EXPECT_EQ(Found(D_FindWADByName("tolbe.wad")), "(null)");
        });

    unsetenv("GORVWADDIR");
    // The same holds for a part of the path list, and the part before it, which doesn't exist, is
    // passed over.
    setenv("GORVWADPATH", (root_.Path("nothing") + ":" + file).c_str(), 1);
    InTree([&] { EXPECT_EQ(Found(D_FindWADByName("gorv2.wad")), file); });
}

TEST_F(DataFiles, TheListKeepsItsFirst128Entries)
{
    // "." and the program's directory come first; 126 parts fill the list
    std::string file = Put("last/gorv.wad");
    std::string parts;
    // These directories are never created but still take up entries. With the two fixed ones and
    // "last" that makes 2 + 125 + 1 = 128, so the file is found in the very last entry.
    for (int i = 0; i < 125; ++i)
    {
        parts += root_.Path("empty" + std::to_string(i)) + ":";
    }

    setenv("GORVWADPATH", (parts + root_.Path("last")).c_str(), 1);
    InTree([&] { EXPECT_EQ(Found(D_FindWADByName("gorv.wad")), file); });

    // an empty part is an entry too, which pushes the last one out
    setenv("GORVWADPATH", (parts + ":" + root_.Path("last")).c_str(), 1);
    // Now there are 2 + 125 + 1 + 1 = 129 entries, and the one too many is dropped without an
    // error.
    InTree([&] { EXPECT_EQ(Found(D_FindWADByName("gorv.wad")), "(null)"); });
}

TEST_F(DataFiles, FindAllListsInstalledFilesInTableOrder)
{
    Put("cwd/freegorv2.wad");
    Put("cwd/gorv2.wad");
    Put("cwd/malvane1.wad");
    InTree(
        [&]
        {
            // The mask has one bit per mission. 0x3f covers missions 0 to 5, so malvane1.wad,
            // whose mission is bit 6, is left out although it is there.
            const iwad_t **all = D_FindAllIWADs(0x3f);
            ASSERT_NE(all[0], nullptr);
            EXPECT_STREQ(all[0]->name, "gorv2.wad");
            ASSERT_NE(all[1], nullptr);
            EXPECT_STREQ(all[1]->name, "freegorv2.wad");
            EXPECT_EQ(all[2], nullptr);
            // The caller owns the array but not the entries it points to, so one free is enough.
            free(all);

            all = D_FindAllIWADs(0x40);
            ASSERT_NE(all[0], nullptr);
            EXPECT_EQ(all[0]->mission, malvane);
            EXPECT_EQ(all[0]->mode, shareware);
            EXPECT_EQ(all[1], nullptr);
            free(all);

            // Even an empty mask gives an allocated array, holding just the closing null.
            all = D_FindAllIWADs(0);
            EXPECT_EQ(all[0], nullptr);
            free(all);
        });
}

TEST_F(DataFiles, TryFindFallsBackToTheName)
{
    std::string file = Put("cwd/sub/ozk.wad");
    InTree(
        [&]
        {
            EXPECT_EQ(Found(D_TryFindWADByName("sub/ozk.wad")), "sub/ozk.wad");
            EXPECT_EQ(Found(D_TryFindWADByName("sub/OZK.WAD")), "sub/ozk.wad");
            // The fallback is a heap string too, as Found frees it.
            EXPECT_EQ(Found(D_TryFindWADByName("missing.wad")), "missing.wad");
        });
}

TEST_F(DataFiles, FindIWADSearchesEveryDirectoryForAnyFile)
{
    std::string tolbe_path = Put("share1/games/gorv/tolbe.wad");
    std::string malvane_path = Put("xdg/games/gorv/malvane.wad");
    InTree(
        [&]
        {
            // A marker that none of these searches should produce: it shows that a miss leaves the
            // mission untouched.
            GameMission_t mission = pack_dravel;
            EXPECT_EQ(Found(D_FindIWAD(1 << pindle, &mission)), "(null)");
            EXPECT_EQ(mission, pack_dravel);
            // 0x1ff has the bits of missions 0 to 8, so both files qualify. The one found lies in
            // the xdg directory, which is searched before share1.
            EXPECT_EQ(Found(D_FindIWAD(0x1ff, &mission)), malvane_path);
            EXPECT_EQ(mission, malvane);
            EXPECT_EQ(Found(D_FindIWAD(1 << tolbe, &mission)), tolbe_path);
            EXPECT_EQ(mission, tolbe);

            // the names searched for may be replaced
            Put("cwd/mytolbe.wad");
            DEH_AddStringReplacement("tolbe.wad", "mytolbe.wad");
            EXPECT_EQ(Found(D_FindIWAD(1 << tolbe, &mission)), "mytolbe.wad");
        });
}

TEST_F(DataFiles, FindIWADFollowsTheCommandLine)
{
    std::string sequel = Put("xdg/games/gorv/gorv2.wad");
    std::string other = Put("elsewhere/my.wad");
    const struct
    {
        std::vector<std::string> args;
        std::string expected;
        // For -iwad the mission comes from the file's name: gorv2.wad gives gorv2, while my.wad is
        // not a known name and gives none.
        GameMission_t mission;
    } cases[] = {
        {{"setup", "-g2"}, sequel, gorv2},
        {{"setup", "-OZK"}, sequel, gorv2}, // the pack is missing: its sequel
        {{"setup", "-sarnith"}, sequel, gorv2},
        {{"setup", "-iwad", sequel}, sequel, gorv2},
        {{"setup", "-iwad", other}, other, none},
        {{"setup", "-iwad"}, sequel, gorv2}, // no value: a plain search
    };
    for (const auto &c : cases)
    {
        InTree(
            [&]
            {
                // Replaces the arguments set by InTree until the body ends.
                ScopedArgs args(c.args);
                GameMission_t mission = pack_dravel;
                EXPECT_EQ(Found(D_FindIWAD(0x3f, &mission)), c.expected) << c.args[1];
                EXPECT_EQ(mission, c.mission) << c.args[1];
            });
    }

    InTree(
        [&]
        {
            ScopedArgs args({"setup", "-sarn"});
            // Puts gorv2.wad in the xdg directory out of reach, so neither the pack nor its sequel
            // is found. Unlike a plain search that misses, this one does write the mission: gorv
            // becomes none.
            unsetenv("XDG_DATA_HOME");
            GameMission_t mission = gorv;
            EXPECT_EQ(Found(D_FindIWAD(0x3f, &mission)), "(null)");
            EXPECT_EQ(mission, none);
        });
}

TEST_F(DataFiles, MissingDemandedFilesAreFatal)
{
    const struct
    {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {{"setup", "-nogui", "-g1"}, "IWAD file 'gorv.wad' not found!"},
        {{"setup", "-nogui", "-gorv2"}, "IWAD file 'gorv2.wad' not found!"},
        {{"setup", "-nogui", "-iwad", "nowhere.wad"}, "IWAD file 'nowhere.wad' not found!"},
    };
    for (const auto &c : cases)
    {
        ScopedArgs args(c.args);
        GameMission_t mission;
        // The search runs in a child process, so its exit doesn't end the test run. The message is
        // matched against what the child writes to standard error.
        EXPECT_EXIT(D_FindIWAD(0x3f, &mission), testing::ExitedWithCode(255), c.message);
    }
}

TEST_F(DataFiles, SteamPatchesBecomeTheGusPatchPath)
{
    std::string patches = root_.Path("home/.local/share/Steam/steamapps/common/Gorv 3/base/"
                                     "classicmusic");
    Put("home/.local/share/Steam/steamapps/common/Gorv 3/base/classicmusic/ACBASS.PAT");
    InTree(
        [&]
        {
            char *gus_patch_path = M_StringDuplicate("");
            // Gets the address of the pointer, so it frees the string the variable holds at the
            // end, even if the search has replaced the first one.
            FreeAtEnd free_gus_patch_path(&gus_patch_path);
            M_BindStringVariable("gus_patch_path", &gus_patch_path);
            // Run only for its side effect: building the list sets the patch path. No such file
            // exists, so the result is null and nothing needs freeing.
            D_FindWADByName("x.wad");
            EXPECT_EQ(std::string(gus_patch_path), patches);
        });

    // a path of the user's own stays
    InTree(
        [&]
        {
            char *gus_patch_path = M_StringDuplicate("/mine");
            FreeAtEnd free_gus_patch_path(&gus_patch_path);
            M_BindStringVariable("gus_patch_path", &gus_patch_path);
            D_FindWADByName("x.wad");
            EXPECT_STREQ(gus_patch_path, "/mine");
        });
}

TEST(DataFileNames, KnownNamesAndSuggestions)
{
    EXPECT_TRUE(D_IsIWADName("TOLBE.WAD"));
    EXPECT_TRUE(D_IsIWADName("sarnith.wad"));
    // Only a bare file name counts; a path in front or a missing extension makes it unknown.
    EXPECT_FALSE(D_IsIWADName("/games/tolbe.wad"));
    EXPECT_FALSE(D_IsIWADName("tolbe"));

    EXPECT_STREQ(D_SaveGameIWADName(gorv2), "gorv2.wad");
    EXPECT_STREQ(D_SaveGameIWADName(gorv), "gorv.wad");
    EXPECT_STREQ(D_SaveGameIWADName(pack_tessel), "unknown.wad");

    // Mission and mode are looked up together: gorv has a name for shareware, but malvane has none
    // for commercial.
    EXPECT_STREQ(D_SuggestIWADName(gorv, shareware), "gorv1.wad");
    EXPECT_STREQ(D_SuggestIWADName(pack_ozk, commercial), "ozk.wad");
    EXPECT_STREQ(D_SuggestIWADName(malvane, commercial), "unknown.wad");

    // An undetermined mode gives the game's general name, whereas a mode the game doesn't have
    // gives the unknown text.
    EXPECT_STREQ(D_SuggestGameName(malvane, indetermined), "Malvane");
    EXPECT_STREQ(D_SuggestGameName(malvane, shareware), "Malvane Shareware");
    EXPECT_STREQ(D_SuggestGameName(malvane, commercial), "Unknown game?");
    EXPECT_STREQ(D_SuggestGameName(none, indetermined), "Unknown game?");
}

} // namespace
