#ifndef WINDOW_TEST_SUPPORT_H
#define WINDOW_TEST_SUPPORT_H

// Helpers for the tests of setup's windows: typing, reading the screen,
// and launching with the stand-in game.

#include <string>
#include <vector>

#include "test_support.h"
#include "txt_test_harness.h"

namespace window_test
{

// Types the text, one character an event, as typing gives them.
void Type(const std::string &utf8);

// Opens the selected input box's editor, types the text and commits it.
void EnterText(const std::string &utf8);

// True when the screen shows every line of the text.
bool ScreenShows(const std::string &text);

// A fixture with the stand-in game as the selected game's executable, the
// temporary, per-user, configuration and data file directories in
// temporary directories
// (no data file installed: the fallback one is offered), and the master
// server setting at a dead loopback port.
class LaunchTest : public txt_test::DesktopTest
{
  protected:
    void TearDown() override;

    // Main data files of these names in the data file directory; only
    // before the first search of the test (before SelectGame).
    void Install(const std::vector<std::string> &names) const;

    // Selects the game as "-game" does, without loading a configuration.
    void SelectGame(const char *game);

    // Presses F10 in a child process that must end with status 0, setup's
    // command line holding args; the response file the game got.
    std::string Launch(const std::vector<std::string> &args = {});

    // True when a game was started.
    bool Launched() const;

    TempDir record_;
    ScopedEnv record_env_{"PELMY_FAKE_GAME_RECORD", record_.Path("record").c_str()};
    TempDir temp_;
    ScopedEnv temp_env_{"TEMP", temp_.path().c_str()};
    ScopedEnv home_{"XDG_DATA_HOME", temp_.path().c_str()};
    TempDir wads_;
    ScopedEnv wad_dir_{"GORVWADDIR", wads_.path().c_str()};
    ScopedEnv wad_path_{"GORVWADPATH", nullptr};
    ScopedEnv master_{"PELMY_MASTER_SERVER", "127.0.0.1:9"};
    TempDir config_;
};

} // namespace window_test

#endif
