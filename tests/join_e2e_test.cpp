// Joining a game with the real setup under Xvfb: the Internet browser over
// a fake master and fake servers on 127.0.0.1, the join and the stand-in
// game that receives it.

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_harness.h"
#include "fake_peers.h"
#include "setup_e2e_fixture.h"

namespace
{

using setup_e2e::WindowTitle;

// An address as a regular expression that matches it alone.
std::string Pattern(const std::string &address)
{
    return std::regex_replace(address, std::regex("\\."), "\\.");
}

ServerInfo Info(const char *description, int players, int state = 0)
{
    ServerInfo info;
    info.description = description;
    info.num_players = players;
    info.server_state = state;
    return info;
}

// Setup for Gorv with the master setting at a fake master listing the
// servers added before Start().
class JoinE2eTest : public setup_e2e::SetupE2eTest
{
  protected:
    int AddServer(const ServerInfo &info, int port = 0)
    {
        ServerBehaviour behaviour;
        behaviour.info = info;
        behaviour.port = port;
        servers_.push_back(peers_.AddServer(behaviour));
        return servers_.back();
    }

    std::unique_ptr<E2eProgram> StartSetup()
    {
        if (master_ < 0)
        {
            MasterBehaviour master;
            for (int server : servers_)
            {
                master.entries.push_back(peers_.Address(server));
            }
            master_ = peers_.AddMaster(master);
            peers_.Start();
            InstallGames();
        }
        auto setup = Start({"-game", "gorv"}, {"PELMY_MASTER_SERVER=" + peers_.Address(master_)});
        EXPECT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));
        return setup;
    }

    // Opens the Internet browser and waits for the text.
    static bool FindInternetServers(E2eProgram &setup, const std::string &until)
    {
        return setup.ClickCaption("Join a Network Game") &&
               setup.ClickCaption("Find server on Internet...") && setup.WaitForScreenText(until);
    }

    std::string Address(int server) const { return peers_.Address(server); }

    FakePeers peers_;
    std::vector<int> servers_;
    int master_ = -1;
};

TEST_F(JoinE2eTest, AServerFoundOnTheInternetIsJoined)
{
    ServerInfo other = Info("Other protocol", 1);
    other.protocols = {"SOMETHING_ELSE"};
    const int unknown = AddServer(other);
    const int friday = AddServer(Info("Friday game", 2));
    const int running = AddServer(Info("Running game", 3, 1));
    // a port of its own: a fixed one may be held by a test running beside
    const int empty = AddServer(Info("Empty game", 0));
    auto setup = StartSetup();

    ASSERT_TRUE(FindInternetServers(*setup, "Empty game"));
    const std::string screen = setup->ScreenText();
    EXPECT_TRUE(std::regex_search(
        screen, std::regex("[0-9]+ms +" + Pattern(Address(friday)) + " +\\(2/4\\) Friday game")))
        << screen;
    EXPECT_TRUE(std::regex_search(
        screen, std::regex("[0-9]+ms +" + Pattern(Address(empty)) + " +Empty game")))
        << screen;
    EXPECT_EQ(screen.find(Address(unknown)), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Other protocol"), std::string::npos) << screen;

    // a game in progress is refused, and the browser stays
    ASSERT_TRUE(setup->ClickCaption(Address(running)));
    ASSERT_TRUE(setup->WaitForScreenText("Gameplay is already in progress"));
    setup->Key({"Escape"});
    ASSERT_TRUE(setup->WaitForScreenText("Find Internet server"));

    // an empty server: its address is taken, the data file kept
    ASSERT_TRUE(setup->ClickCaption(Address(empty)));
    ASSERT_TRUE(setup->WaitForScreenText("Join multiplayer game"));
    EXPECT_EQ(setup->ScreenText().find("Find Internet server"), std::string::npos);
    setup->Key({"F10"});

    ProcessResult r = setup->WaitForExit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Record("response"), "-connect " + Address(empty) + "\n-iwad gorv.wad\n-game\ngorv\n");
    EXPECT_TRUE(std::regex_match(
        Record("args"), std::regex("\\$ROOT/bin/pelmy-gorv\n@\\$ROOT/tmp/velantri-\\w{6}\\.rsp\n")))
        << Record("args");
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(JoinE2eTest, ATypedAddressIsJoinedAndABadOneRefused)
{
    auto setup = StartSetup();
    ASSERT_TRUE(setup->ClickCaption("Join a Network Game"));
    ASSERT_TRUE(setup->WaitForScreenText("Connect to address:"));

    // the address box has the focus
    setup->Key({"Return"});
    setup->Type("10.0.0.5 -file evil.wad");
    setup->Key({"Return", "F10"});
    ASSERT_TRUE(setup->WaitForScreenText("The server address holds a space."));
    setup->Key({"Escape", "BackSpace", "Return"});
    setup->Type("10.0.0.5:2343");
    setup->Key({"Return", "F10"});

    ProcessResult r = setup->WaitForExit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Record("response"), "-connect 10.0.0.5:2343\n-iwad gorv.wad\n-game\ngorv\n");
}

TEST_F(JoinE2eTest, AnAddressPastedFromTheClipboardIsJoined)
{
    auto setup = StartSetup();
    // xclip keeps the selection until another program takes it
    const std::string text = root_.WriteFile("clipboard.txt", "10.0.0.5:2343\n");
    ASSERT_EQ(x_.RunClient({"xclip", "-selection", "clipboard", "-i", text}).status, 0);
    ASSERT_TRUE(setup->ClickCaption("Join a Network Game"));
    ASSERT_TRUE(setup->WaitForScreenText("Connect to address:"));

    // the address box has the focus; the line break is left out
    setup->Key({"ctrl+v"});
    ASSERT_TRUE(setup->WaitForScreenText("10.0.0.5:2343"));
    setup->Key({"Return", "F10"});

    ProcessResult r = setup->WaitForExit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Record("response"), "-connect 10.0.0.5:2343\n-iwad gorv.wad\n-game\ngorv\n");
}

TEST_F(JoinE2eTest, TheBrowsersToolsAndAFavouriteThatLasts)
{
    const int first = AddServer(Info("Alpha game", 1));
    const int running = AddServer(Info("Running game", 2, 1));
    const int third = AddServer(Info("Bravo game", 3));
    {
        auto setup = StartSetup();
        ASSERT_TRUE(FindInternetServers(*setup, "Done: 3 servers, 0 not listed"));

        // by players, most first
        setup->Key({"s", "s"});
        ASSERT_TRUE(setup->WaitForScreenText("Sorted by players"));
        std::string screen = setup->ScreenText();
        EXPECT_LT(screen.find(Address(third)), screen.find(Address(running))) << screen;
        EXPECT_LT(screen.find(Address(running)), screen.find(Address(first))) << screen;

        // the running game hidden
        setup->Key({"h"});
        ASSERT_TRUE(
            setup->WaitForScreenText("Done: 3 servers, 0 not listed (unknown protocol), 1 hidden"));
        EXPECT_EQ(setup->ScreenText().find("Running game"), std::string::npos);

        // the first one a favourite
        ASSERT_TRUE(setup->ClickCaption("Alpha game"));
        setup->Key({"f"});
        ASSERT_TRUE(setup->WaitForScreenText("*"));
        setup->Key({"Escape", "Escape", "Escape"});
        ASSERT_TRUE(setup->WaitForScreenText("Exiting setup"));
        setup->Key({"Return"});
        EXPECT_EQ(setup->WaitForExit().status, 0);
    }
    EXPECT_EQ(ReadFileContents(root_.Path("data/pelmy-gorv/servers.cfg")), Address(first) + "\n");

    // a new run lists it first, marked
    auto setup = StartSetup();
    ASSERT_TRUE(FindInternetServers(*setup, "Done: 3 servers"));
    const std::string screen = setup->ScreenText();
    EXPECT_TRUE(std::regex_search(screen, std::regex("\\*[0-9]+ms +127\\.0\\.0\\.1:"))) << screen;
    EXPECT_LT(screen.find(Address(first)), screen.find(Address(running))) << screen;
    EXPECT_LT(screen.find(Address(first)), screen.find(Address(third))) << screen;
}

} // namespace
