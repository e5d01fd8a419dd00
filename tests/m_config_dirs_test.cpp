/*
 * Checks where configuration and saved games go, what is reported when the configuration folder
 * cannot be made, and which leftover files are removed. M_SetConfigDir comes first in each test:
 * it settles the state of the process that M_ConfigDirProblem and M_GetSaveGameDir then answer
 * from. The environment must therefore be redirected before that call.
 */
#include "m_config_dirs.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace
{

// Per-user files (the default configuration directory) go to a fresh
// directory.
class ConfigDir : public testing::Test
{
  protected:
    TempDir dir_;
    // Declared after dir_, whose path its initialiser uses.
    ScopedEnv data_home_{"XDG_DATA_HOME", dir_.Path("data").c_str()};
};

TEST_F(ConfigDir, ARelativeDataHomeIsIgnored)
{
    TempDir dir;
    ScopedEnv home("HOME", dir.path().c_str());
    // Overrides the fixture's value; the folder must then come from HOME.
    ScopedEnv data_home("XDG_DATA_HOME", "relative/data");
    testing::internal::CaptureStdout();
    M_SetConfigDir(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Using " + dir.path() + "/.local/share/pelmy-gorv/ for configuration and saves\n");
    EXPECT_EQ(M_ConfigDirProblem(), nullptr);
}

// Setup then says where the files go instead, before anything is saved.
TEST_F(ConfigDir, AFolderThatCannotBeMadeIsReported)
{
    TempDir dir;
    // A regular file stands where the data home should be, so no folder can be made below it,
    // whatever the user's rights.
    std::string blocker = dir.WriteFile("file", "");
    ScopedEnv data_home("XDG_DATA_HOME", blocker.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    M_SetConfigDir(nullptr);
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(M_ConfigDirProblem(), nullptr);
    std::string problem = M_ConfigDirProblem();
    EXPECT_EQ(err, problem + "\n");
    // The system's reason follows this prefix and is left unchecked, as its wording can vary.
    EXPECT_TRUE(problem.starts_with("Setup has no folder of its own for the settings:\n" + blocker +
                                    "/pelmy-gorv cannot be created: "))
        << problem;
    EXPECT_NE(problem.find(".\nThey will be saved in the current folder,\n"), std::string::npos);
}

// What a save killed half-way leaves; a minute old, it is no save's any more.
TEST_F(ConfigDir, StaleTemporaryFilesGoAtStart)
{
    const struct timespec old_times[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    std::vector<std::string> stale;
    for (const char *name :
         {"data/pelmy-gorv/.pelmy-a1B2c3", "data/pelmy-gorv/music-packs/.pelmy-Zz9x8Y"})
    {
        stale.push_back(dir_.WriteFile(name, "half"));
        // Set after writing, which would make the times current again. The two entries are access
        // and modification time, both 120 seconds back.
        ASSERT_EQ(utimensat(AT_FDCWD, stale.back().c_str(), old_times, 0), 0);
    }
    // Named like the stale files but just written, so it has to survive.
    std::string fresh = dir_.WriteFile("data/pelmy-gorv/.pelmy-q7W8e9", "a save now");
    RunIsolated(
        [&]
        {
            testing::internal::CaptureStdout();
            M_SetConfigDir(nullptr);
            testing::internal::GetCapturedStdout();
        });
    for (const std::string &path : stale)
    {
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
    EXPECT_TRUE(std::filesystem::exists(fresh));
}

TEST_F(ConfigDir, SaveGameDirectory)
{
    ScopedArgs none({"setup"});
    testing::internal::CaptureStdout();
    // An empty name is taken as it is: nothing is printed, and the save directory is empty too.
    M_SetConfigDir("");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    char *dir = M_GetSaveGameDir("tolbe.wad");
    EXPECT_STREQ(dir, "");
    // The caller owns the returned string and frees it after each call.
    free(dir);

    std::string config = dir_.path() + "/config/";
    testing::internal::CaptureStdout();
    M_SetConfigDir(config.c_str());
    testing::internal::GetCapturedStdout();
    dir = M_GetSaveGameDir("tolbe.wad");
    EXPECT_EQ(std::string(dir), config + "savegames/tolbe.wad/");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    free(dir);

    {
        // With -cdrom the configuration folder itself is returned, without "savegames" or the
        // game's name. The block ends this command line before the next one is set.
        ScopedArgs cdrom({"setup", "-cdrom"});
        dir = M_GetSaveGameDir("tolbe.wad");
        EXPECT_EQ(std::string(dir), config);
        free(dir);
    }

    std::string chosen = dir_.Path("saves");
    // -savedir wins over the configuration folder set above. The folder does not exist yet: the
    // call creates it and adds the final slash, but no part for the game.
    ScopedArgs savedir({"setup", "-savedir", chosen});
    testing::internal::CaptureStdout();
    dir = M_GetSaveGameDir("tolbe.wad");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Save directory changed to " + chosen + "/.\n");
    EXPECT_EQ(std::string(dir), chosen + "/");
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    free(dir);
}

} // namespace
