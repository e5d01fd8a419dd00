#ifndef SETUP_E2E_FIXTURE_H
#define SETUP_E2E_FIXTURE_H

// The real pelmy-setup in a window of its own, driven like a user: copied
// into a temporary directory next to stand-in games, with every per-user
// directory, the temporary directory and the data file search in there too.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_harness.h"
#include "txt_test_harness.h"

namespace setup_e2e
{

inline constexpr const char *kGames[] = {"gorv", "malvane", "tolbe", "pindle"};

// "Gorv" for "gorv".
inline std::string Title(const std::string &game)
{
    return static_cast<char>(game[0] - 'a' + 'A') + game.substr(1);
}

// The window title of setup for the game, as a regular expression.
inline std::string WindowTitle(const std::string &game)
{
    return "^Pelmy " + Title(game) + " Setup ver 5\\.8\\.0$";
}

// A copy of setup in a temporary root, with stand-in games beside it on
// request, and the environment that keeps all its files in the root.
class SetupFilesTest : public testing::Test
{
  protected:
    SetupFilesTest()
    {
        for (const char *dir : {"bin", "home", "data", "tmp"})
        {
            std::filesystem::create_directories(root_.Path(dir));
        }
        std::filesystem::copy_file(PELMY_SETUP_BINARY, setup_);
    }

    void InstallGames() const
    {
        for (const char *game : kGames)
        {
            std::filesystem::copy_file(PELMY_FAKE_GAME_BINARY, root_.Path("bin/pelmy-") + game);
        }
    }

    // The environment of setup, with env on top: every per-user directory,
    // the temporary directory and the data file search in the root.
    std::vector<std::string> Environment(const std::vector<std::string> &env) const
    {
        std::vector<std::string> all_env = {
            "HOME=" + root_.Path("home"),
            "XDG_DATA_HOME=" + root_.Path("data"),
            "XDG_DATA_DIRS=" + root_.Path("shared"),
            "XDG_CONFIG_HOME=" + root_.Path("config"),
            "XDG_CACHE_HOME=" + root_.Path("cache"),
            "TEMP=" + root_.Path("tmp"),
            "TMPDIR",
            "GORVWADDIR",
            "GORVWADPATH",
            "TEXTSCREEN_FONT=normal",
            "PELMY_FAKE_GAME_RECORD=" + root_.Path("record"),
        };
        all_env.insert(all_env.end(), env.begin(), env.end());
        return all_env;
    }

    // The contents of a file with the root written as $ROOT.
    std::string Contents(const std::string &path) const
    {
        std::string text = ReadFileContents(path);
        for (size_t at; (at = text.find(root_.path())) != std::string::npos;)
        {
            text.replace(at, root_.path().size(), "$ROOT");
        }
        return text;
    }

    std::string Record(const std::string &name) const
    {
        return Contents(root_.Path("record/" + name));
    }

    // The two files hold what a fresh start of the game writes (the golden
    // files of init_config_test.cpp).
    void ExpectFreshStartFiles(const std::string &game, const std::string &main,
                               const std::string &extra) const
    {
        txt_test::ExpectGolden(ConfigFileForGolden(ReadFileContents(main), root_.path()),
                               "config/startup/" + game + ".main");
        txt_test::ExpectGolden(ConfigFileForGolden(ReadFileContents(extra), root_.path()),
                               "config/startup/" + game + ".extra");
    }

    bool TempIsEmpty() const { return std::filesystem::is_empty(root_.Path("tmp")); }

    TempDir root_;
    const std::string setup_ = root_.Path("bin/pelmy-setup");
};

// Setup in a window of its own, on an X server of the test's own.
class SetupE2eTest : public SetupFilesTest
{
  protected:
    // Setup started with the arguments, its files all under the root.
    std::unique_ptr<E2eProgram> Start(std::vector<std::string> args,
                                      std::vector<std::string> env = {}) const
    {
        return StartAs(setup_, std::move(args), std::move(env));
    }

    // The same with a copy of setup at program, which may name a game.
    std::unique_ptr<E2eProgram> StartAs(const std::string &program, std::vector<std::string> args,
                                        std::vector<std::string> env = {}) const
    {
        args.insert(args.begin(), program);
        return std::make_unique<E2eProgram>(x_, args, Environment(env));
    }

    XServer x_;
};

} // namespace setup_e2e

#endif
