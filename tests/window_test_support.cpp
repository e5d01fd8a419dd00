#include "window_test_support.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "m_config.h"
#include "mode.h"
#include "textscreen.h"

namespace window_test
{

namespace
{

void NoConfiguration(void) {}

} // namespace

void Type(const std::string &utf8)
{
    for (size_t at = 0; at < utf8.size();)
    {
        // Counts the lead byte and the continuation bytes (10xxxxxx) after it, so "é" (C3 A9) goes
        // out as one event of two bytes.
        size_t n = 1;
        while (at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xc0) == 0x80)
        {
            ++n;
        }
        txt_test::PushText(utf8.substr(at, n).c_str());
        txt_test::DispatchAll();
        at += n;
    }
}

void EnterText(const std::string &utf8)
{
    txt_test::PressKey(SDL_SCANCODE_RETURN);
    Type(utf8);
    txt_test::PressKey(SDL_SCANCODE_RETURN);
}

bool ScreenShows(const std::string &text)
{
    TXT_DrawDesktop();
    const std::string dump = txt_test::ScreenDump();
    // Each line is looked for on its own, anywhere in the dump and in any order. For "a\nb", at
    // goes 0, 2, 4 and the loop ends; an empty line always matches.
    for (size_t at = 0; at <= text.size();)
    {
        size_t end = std::min(text.find('\n', at), text.size());
        if (dump.find(text.substr(at, end - at)) == std::string::npos)
        {
            return false;
        }
        at = end + 1;
    }
    return true;
}

void LaunchTest::TearDown()
{
    SetExecutable("pelmy-gorv");
    DesktopTest::TearDown();
}

void LaunchTest::Install(const std::vector<std::string> &names) const
{
    for (const std::string &name : names)
    {
        wads_.WriteFile(name, "IWAD");
    }
}

void LaunchTest::SelectGame(const char *game)
{
    ScopedArgs args({"pelmy-setup", "-game", game});
    SetupMission(NoConfiguration);
    // setup's own files (the favourite servers) go there too
    M_SetConfigDir((config_.path() + "/").c_str());
    SetExecutable("pelmy-fake-game");
}

std::string LaunchTest::Launch(const std::vector<std::string> &args)
{
    std::vector<std::string> argv = {"pelmy-setup"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The key press runs in a child process, so its changes to memory are lost here and only the
    // files it wrote remain.
    EXPECT_EXIT(
        {
            ScopedArgs scoped(argv);
            txt_test::PressKey(SDL_SCANCODE_F10);
        },
        testing::ExitedWithCode(0), "");
    return ReadFileContents(record_.Path("record/response"));
}

bool LaunchTest::Launched() const
{
    return std::filesystem::exists(record_.Path("record"));
}

} // namespace window_test
