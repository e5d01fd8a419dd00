#include "server_browser.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_peers.h"
#include "favourites.h"
#include "join.h"
#include "main_loop_pump.h"
#include "mode.h"
#include "netns_support.h"
#include "query_test_clock.h"
#include "textscreen.h"
#include "txt_sdl.h"
#include "txt_test_harness.h"
#include "window_test_support.h"

namespace
{

using txt_test::ActivateCaption;
using txt_test::PressKey;
using window_test::ScreenShows;

// Each match replaced by the text, padded with spaces to the match's width.
std::string SameWidth(const std::string &text, const std::regex &pattern,
                      const std::string &replacement)
{
    std::string result;
    auto last = text.begin();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
    {
        result.append(last, (*it)[0].first);
        std::string padded = replacement;
        padded.resize(std::max<size_t>((*it)[0].length(), replacement.size()), ' ');
        result += padded;
        last = (*it)[0].second;
    }
    result.append(last, text.end());
    return result;
}

// The join window with a browser over fake servers on loopback, listed by
// a fake master. The query engine and the toolkit's ticks run on a test
// clock that each pass of the main loop moves on by kPassMs, so that what
// is seen when follows from the protocol's times alone: the same order of
// events in every run, as of a loop on a busy machine, slower than the
// browser's polling period of 1 ms, that gets through a search's seconds
// in a few hundred passes.
class ServerBrowserTest : public window_test::LaunchTest
{
  protected:
    static constexpr int kPassMs = 10;

    void SetUp() override
    {
        LaunchTest::SetUp();
        TXT_SetTickSource([] { return static_cast<uint32_t>(QueryTestClock::Current()); });
    }

    void TearDown() override
    {
        TXT_SetTickSource(nullptr);
        LaunchTest::TearDown();
    }

    // Runs the main loop until done() holds, for at most max_ms on the
    // clock; true when it held. Other peers than the fixture's are told to
    // catch up at every pass too.
    bool RunUntil(const std::function<bool()> &done, int max_ms,
                  const std::vector<FakePeers *> &others = {})
    {
        return RunMainLoopUntil(done, max_ms / kPassMs,
                                [&]
                                {
                                    clock_.MoveTo(clock_.Now() + kPassMs);
                                    for (FakePeers *peers : others)
                                    {
                                        EXPECT_TRUE(peers->Sync());
                                    }
                                });
    }

    // A server, named in goldens as 127.0.0.1:#<letter>, in the order of
    // adding.
    int AddServer(const ServerInfo &info, bool silent = false)
    {
        ServerBehaviour behaviour;
        behaviour.info = info;
        behaviour.silent = silent;
        int peer = peers_.AddServer(behaviour);
        names_[peers_.Address(peer)] = "127.0.0.1:#" + std::string(1, 'A' + names_.size());
        return peer;
    }

    // The master server listing these servers, in this order.
    void StartMaster(const std::vector<int> &servers)
    {
        MasterBehaviour behaviour;
        for (int server : servers)
        {
            behaviour.entries.push_back(peers_.Address(server));
        }
        master_address_ = peers_.Address(peers_.AddMaster(behaviour));
        master_env_ = std::make_unique<ScopedEnv>("PELMY_MASTER_SERVER", master_address_.c_str());
        peers_.Start();
    }

    void OpenJoin(const char *game = "gorv")
    {
        SelectGame(game);
        JoinMultiGame(nullptr, nullptr);
    }

    // Opens the Internet browser and polls until the screen shows every
    // text of until.
    void FindInternetServers(const std::vector<std::string> &until)
    {
        ASSERT_TRUE(ActivateCaption("Find server on Internet..."));
        EXPECT_TRUE(RunUntil(
            [&]
            {
                for (const std::string &text : until)
                {
                    if (!ScreenShows(text))
                    {
                        return false;
                    }
                }
                return true;
            },
            15000))
            << txt_test::ScreenDump();
    }

    // The active window's top rows (all for 0) as text, with the servers'
    // ports named and the pings blurred.
    std::string WindowDump(int rows)
    {
        TXT_DrawDesktop();
        txt_window_t *window = TXT_GetActiveWindow();
        std::string dump = txt_test::ScreenDump(
            {window->window_x, window->window_y, static_cast<int>(window->window_w),
             rows > 0 ? rows : static_cast<int>(window->window_h)});
        for (const auto &[address, name] : names_)
        {
            std::string padded = name;
            padded.resize(address.size(), ' ');
            for (size_t at; (at = dump.find(address)) != std::string::npos;)
            {
                dump.replace(at, address.size(), padded);
            }
        }
        return SameWidth(dump, std::regex("[0-9]+ms *"), "?ms");
    }

    std::string Address(int server) const { return peers_.Address(server); }

    static ServerInfo Info(const char *description, int players, int state = 0)
    {
        ServerInfo info;
        info.description = description;
        info.num_players = players;
        info.server_state = state;
        return info;
    }

    FakePeers peers_;
    QueryTestClock clock_{peers_};
    std::map<std::string, std::string> names_;
    std::string master_address_;
    std::unique_ptr<ScopedEnv> master_env_;
};

TEST_F(ServerBrowserTest, TheBrowserListsTheServersOfTheMaster)
{
    ServerInfo other = Info("Other protocol", 1);
    other.protocols = {"SOMETHING_ELSE"};
    int unknown = AddServer(other);
    int friday = AddServer(Info("Friday game", 2));
    int empty = AddServer(Info("Empty game", 0));
    int running = AddServer(Info("Running game", 3, 1));
    StartMaster({unknown, friday, empty, running});

    OpenJoin();
    FindInternetServers({Address(friday), Address(empty), Address(running)});
    EXPECT_FALSE(ScreenShows(Address(unknown)));
    EXPECT_FALSE(ScreenShows("Other protocol"));
    EXPECT_TRUE(ScreenShows("(2/4) Friday game"));
    EXPECT_TRUE(ScreenShows("(3/4) Running game"));
    txt_test::ExpectGolden(WindowDump(8));
}

// A line feed in a description must not draw a row that looks like
// another server's.
TEST_F(ServerBrowserTest, AServersControlCharactersShowAsQuestionMarks)
{
    int server = AddServer(Info("Real\n6.6.6.6:666 forged", 1));
    StartMaster({server});

    OpenJoin();
    FindInternetServers({Address(server)});
    TXT_DrawDesktop();
    int row = 0;
    while (row < TXT_SCREEN_H && txt_test::Row(row).find(Address(server)) == std::string::npos)
    {
        ++row;
    }
    ASSERT_LT(row, TXT_SCREEN_H) << txt_test::ScreenDump();
    EXPECT_NE(txt_test::Row(row).find("(1/4) Real?6.6.6.6:666 forged "), std::string::npos)
        << txt_test::ScreenDump();
    // on that row only
    const std::string dump = txt_test::ScreenDump();
    EXPECT_EQ(dump.find("forged"), dump.rfind("forged")) << dump;
}

TEST_F(ServerBrowserTest, AGameInProgressIsRefused)
{
    int running = AddServer(Info("Running game", 3, 1));
    StartMaster({running});

    OpenJoin();
    FindInternetServers({Address(running)});
    ASSERT_TRUE(ActivateCaption(Address(running)));
    EXPECT_TRUE(ScreenShows("Cannot connect to server"));
    EXPECT_TRUE(ScreenShows("Gameplay is already in progress\non this server."));

    // the browser stays, and the address is not taken
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(ScreenShows("Find Internet server"));
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(ScreenShows("Join multiplayer game"));
    PressKey(SDL_SCANCODE_F10);
    EXPECT_TRUE(ScreenShows("Please enter a server address"));
}

TEST_F(ServerBrowserTest, APickTakesTheAddressAndTheDataFileOfTheGame)
{
    ServerInfo malvane_game = Info("Malvane game", 1);
    malvane_game.gamemission = malvane;
    const struct
    {
        ServerInfo info;
        const char *message; // shown after the pick, or null
        const char *iwad;    // in the join's lines
    } cases[] = {
        // an empty server: the data file stays as it was
        {Info("Empty game", 0), nullptr, "gorv2.wad"},
        // a game of the first data file's mission and mode
        {Info("Friday game", 2), nullptr, "gorv.wad"},
        // a game of a data file that is not installed: the address all the same
        {malvane_game,
         "The game on this server seems to be:\n\n   Malvane\n\n"
         "but the IWAD file malvane.wad is not found!",
         "gorv2.wad"},
    };
    // one master lists them all; each case picks its own
    std::vector<int> servers;
    for (const auto &c : cases)
    {
        servers.push_back(AddServer(c.info));
    }
    StartMaster(servers);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto &c = cases[i];
        const int server = servers[i];
        ResetProcessState();
        [&]
        {
            Install({"gorv2.wad", "gorv.wad"});
            OpenJoin();
            FindInternetServers({Address(server)});
            ASSERT_TRUE(ActivateCaption(Address(server)));
            if (c.message != nullptr)
            {
                EXPECT_TRUE(ScreenShows(c.message)) << txt_test::ScreenDump();
                PressKey(SDL_SCANCODE_ESCAPE);
            }
            // the browser is gone, and the address box shows the pick
            EXPECT_FALSE(ScreenShows("Find Internet server"));
            EXPECT_TRUE(ScreenShows(Address(server)));
            EXPECT_EQ(Launch(), "-connect " + Address(server) + "\n-iwad " + c.iwad + "\n");
        }();
    }
}

TEST_F(ServerBrowserTest, ASearchWithoutCompatibleServersSaysSo)
{
    const struct
    {
        const char *name;
        bool unknown_server; // one that speaks an unknown protocol only
    } cases[] = {{"no servers", false}, {"unknown protocol", true}};
    for (const auto &c : cases)
    {
        ResetProcessState();
        std::vector<int> servers;
        if (c.unknown_server)
        {
            ServerInfo other = Info("Other protocol", 1);
            other.protocols = {};
            servers.push_back(AddServer(other));
        }
        StartMaster(servers);
        OpenJoin();
        FindInternetServers({"No compatible servers found."});
        // in the address column
        txt_test::ExpectGolden(WindowDump(5), "ServerBrowserTest.NoCompatibleServers");
    }
}

TEST_F(ServerBrowserTest, ClosingTheBrowserEndsTheSearch)
{
    std::vector<int> servers;
    for (int i = 0; i < 8; ++i)
    {
        servers.push_back(AddServer(Info("Silent", 0), true));
    }
    StartMaster(servers);
    OpenJoin();
    ASSERT_TRUE(ActivateCaption("Find server on Internet..."));
    EXPECT_TRUE(RunUntil([&] { return peers_.ServerQueries() > 0; }, 3000));
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(ScreenShows("Join multiplayer game"));

    ASSERT_TRUE(peers_.Sync());
    const int queries = peers_.ServerQueries();
    RunUntil([] { return false; }, 300);
    ASSERT_TRUE(peers_.Sync());
    EXPECT_EQ(peers_.ServerQueries(), queries);
}
} // namespace

namespace
{

// The LAN searches run in a pair of network namespaces: the parent test
// makes them and runs this program again in the client's for the child
// test of the same name, which drives the browser against a fake server
// whose sockets it opens in the server's namespace.
class ServerBrowserLanChild : public ServerBrowserTest
{
  protected:
    void SetUp() override
    {
        if (netns::ServerNamespaceOfChild() == nullptr)
        {
            GTEST_SKIP() << "run by ServerBrowserLan inside a network namespace";
        }
        ServerBrowserTest::SetUp();
    }

    // A server on every address of the server's namespace at the game's
    // port.
    void StartLanServer(const ServerInfo &info)
    {
        ASSERT_TRUE(netns::InNamespace(
            netns::ServerNamespaceOfChild(),
            [&]
            {
                lan_ = std::make_unique<FakePeers>();
                lan_->AddServer({.info = info, .bind_host = "0.0.0.0", .port = 2342});
            }));
        lan_->Start();
    }

    // Opens the LAN browser and polls until the screen shows the text.
    void FindLANServers(const std::string &until)
    {
        OpenJoin();
        ASSERT_TRUE(ActivateCaption("Find server on local network..."));
        std::vector<FakePeers *> others;
        if (lan_ != nullptr)
        {
            others.push_back(lan_.get());
        }
        EXPECT_TRUE(RunUntil([&] { return ScreenShows(until); }, 20000, others))
            << txt_test::ScreenDump();
    }

    std::unique_ptr<FakePeers> lan_;
};

TEST(ServerBrowserLan, AServerOnTheNetworkIsListedAndJoined)
{
    netns::RunChildInNamespaces("ServerBrowserLanChild.AServerOnTheNetworkIsListedAndJoined");
}

TEST_F(ServerBrowserLanChild, AServerOnTheNetworkIsListedAndJoined)
{
    StartLanServer(Info("Friday game", 1));
    FindLANServers("10.213.7.2");
    EXPECT_TRUE(ScreenShows("Find LAN server"));
    EXPECT_TRUE(std::regex_search(txt_test::ScreenDump(),
                                  std::regex("[0-9]+ms +10\\.213\\.7\\.2 +\\(1/4\\) Friday game ")))
        << txt_test::ScreenDump();
    ASSERT_TRUE(ActivateCaption("10.213.7.2"));
    // the fake server's game is the retail Gorv, the fallback data file another
    EXPECT_TRUE(ScreenShows("but the IWAD file gorv.wad is not found!"));
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Launch(), "-connect 10.213.7.2\n-iwad gorv.wad\n");
}

TEST(ServerBrowserLan, AnEmptyNetworkHasNoCompatibleServers)
{
    netns::RunChildInNamespaces("ServerBrowserLanChild.AnEmptyNetworkHasNoCompatibleServers");
}

TEST_F(ServerBrowserLanChild, AnEmptyNetworkHasNoCompatibleServers)
{
    FindLANServers("No compatible servers found.");
    // after the third broadcast's time-out
    EXPECT_GT(clock_.Now(), 6000);
}
} // namespace

namespace
{

// The results table of the active browser.
txt_table_t *Results()
{
    txt_window_t *window = TXT_GetActiveWindow();
    for (int i = 0; i < window->table.num_widgets; ++i)
    {
        txt_widget_t *widget = window->table.widgets[i];
        if (widget != nullptr && widget->widget_class == &txt_scrollpane_class)
        {
            return reinterpret_cast<txt_table_t *>(
                reinterpret_cast<txt_scrollpane_t *>(widget)->child);
        }
    }
    return nullptr;
}

// The address buttons of the browser, top to bottom.
std::vector<std::string> Rows()
{
    std::vector<std::string> rows;
    txt_table_t *results = Results();
    for (int i = 0; i < results->num_widgets; ++i)
    {
        txt_widget_t *widget = results->widgets[i];
        if (widget != nullptr && widget->widget_class == &txt_button_class)
        {
            rows.push_back(reinterpret_cast<txt_button_t *>(widget)->label);
        }
    }
    return rows;
}

std::string SelectedRow()
{
    txt_widget_t *selected = TXT_GetSelectedWidget(Results());
    return selected != nullptr && selected->widget_class == &txt_button_class
               ? reinterpret_cast<txt_button_t *>(selected)->label
               : "";
}

// The status line: the row of the browser under its list.
std::string StatusLine()
{
    TXT_DrawDesktop();
    const std::string dump = txt_test::ScreenDump();
    for (const char *start : {"Searching", "Done:", "The master server", "Copied"})
    {
        size_t at = dump.find(std::string("\u2502 ") + start);
        if (at != std::string::npos)
        {
            at += std::string("\u2502 ").size();
            std::string line = dump.substr(at, dump.find("\u2502", at) - at);
            return line.erase(line.find_last_not_of(' ') + 1);
        }
    }
    return "";
}

class ServerBrowserToolsTest : public ServerBrowserTest
{
  protected:
    void Key(SDL_Scancode key)
    {
        PressKey(key);
        TXT_DrawDesktop();
    }
};

TEST_F(ServerBrowserToolsTest, TheStatusLineCountsUpAndEndsWithDone)
{
    std::vector<int> servers;
    for (int i = 0; i < 5; ++i)
    {
        servers.push_back(AddServer(Info("Game", 1)));
    }
    ServerInfo other = Info("Other protocol", 1);
    other.protocols = {"SOMETHING_ELSE"};
    servers.push_back(AddServer(other));
    StartMaster(servers);
    OpenJoin();
    ASSERT_TRUE(ActivateCaption("Find server on Internet..."));

    std::vector<std::string> seen;
    EXPECT_TRUE(RunUntil(
        [&]
        {
            const std::string status = StatusLine();
            if (seen.empty() || seen.back() != status)
            {
                seen.push_back(status);
            }
            return status.rfind("Done", 0) == 0;
        },
        15000));
    // the servers of the list are queried 50 ms apart, each answer taken a
    // pass after its query; the line follows every 100 ms until the end
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Searching: 0 of 0 servers answered",
                        "Searching: 1 of 6 servers answered",
                        "Searching: 3 of 6 servers answered",
                        "Searching: 5 of 6 servers answered",
                        "Done: 5 servers, 1 not listed (unknown protocol)",
                    }));
}

// A master listing nothing (master set) or a dead port, and the status
// line the search ends with.
struct empty_search_t
{
    bool master;
    const char *status;
};

void PrintTo(const empty_search_t &c, std::ostream *out)
{
    *out << (c.master ? "a master listing nothing" : "no master");
}

// Each case with fake peers of its own.
class ServerBrowserEmptyTest : public ServerBrowserToolsTest,
                               public testing::WithParamInterface<empty_search_t>
{
};

// A master without servers and one that does not answer end differently;
// an empty list says so once, in the list.
TEST_P(ServerBrowserEmptyTest, ADeadMasterIsNotTakenForAnEmptyOne)
{
    const empty_search_t &c = GetParam();
    if (c.master)
    {
        StartMaster({});
    }
    OpenJoin();
    ASSERT_TRUE(ActivateCaption("Find server on Internet..."));
    EXPECT_TRUE(RunUntil([&] { return StatusLine() == c.status; }, 15000))
        << StatusLine() << (c.master ? " (a master listing nothing)" : " (no master)");
    TXT_DrawDesktop();
    const std::string dump = txt_test::ScreenDump();
    const std::string empty = "No compatible servers found.";
    EXPECT_NE(dump.find(empty), std::string::npos) << dump;
    EXPECT_EQ(dump.find(empty), dump.rfind(empty)) << dump;
}

INSTANTIATE_TEST_SUITE_P(
    Masters, ServerBrowserEmptyTest,
    testing::Values(empty_search_t{true, "Done: 0 servers, 0 not listed (unknown protocol)"},
                    empty_search_t{false, "The master server did not answer."}));

TEST_F(ServerBrowserToolsTest, EachOrderSortsTheRowsAndKeepsTheSelection)
{
    // queried 50 ms apart, a answers after 90 ms, b after 300 ms and c at
    // once (on the test clock): answers in the order a, c, b; pings
    // c < a < b; players b > c > a; names b < a < c
    ServerBehaviour a, b, c;
    a.info = Info("Bravo", 1);
    a.delay_ms = 90;
    b.info = Info("alpha", 3);
    b.delay_ms = 300;
    c.info = Info("Charlie", 2);
    std::vector<int> servers;
    for (const ServerBehaviour &behaviour : {a, b, c})
    {
        int peer = peers_.AddServer(behaviour);
        names_[peers_.Address(peer)] = "127.0.0.1:#" + std::string(1, 'A' + servers.size());
        servers.push_back(peer);
    }
    StartMaster(servers);
    OpenJoin();
    FindInternetServers({"Done: 3 servers"});
    ASSERT_TRUE(txt_test::SelectCaption(Address(servers[2])));

    const struct
    {
        const char *order;
        std::vector<int> rows;
    } orders[] = {
        {"arrival", {0, 2, 1}}, {"ping", {2, 0, 1}},    {"players", {1, 2, 0}},
        {"name", {1, 0, 2}},    {"arrival", {0, 2, 1}},
    };
    for (size_t i = 0; i < std::size(orders); ++i)
    {
        if (i > 0)
        {
            Key(SDL_SCANCODE_S);
        }
        std::vector<std::string> expected;
        for (int server : orders[i].rows)
        {
            expected.push_back(Address(server));
        }
        EXPECT_EQ(Rows(), expected) << orders[i].order;
        EXPECT_EQ(SelectedRow(), Address(servers[2])) << orders[i].order;
        EXPECT_TRUE(ScreenShows(std::string("Sorted by ") + orders[i].order));
        if (i < 4)
        {
            txt_test::ExpectGolden(WindowDump(0),
                                   std::string("ServerBrowserTools.Sorted.") + orders[i].order);
        }
    }
}

TEST_F(ServerBrowserToolsTest, TheFilterHidesRunningAndFullGames)
{
    int running = AddServer(Info("Running game", 1, 1));
    ServerInfo full_info = Info("Full game", 4);
    int full = AddServer(full_info);
    int open = AddServer(Info("Open game", 2));
    StartMaster({running, full, open});
    OpenJoin();
    FindInternetServers({"Done: 3 servers"});

    Key(SDL_SCANCODE_H);
    EXPECT_EQ(Rows(), std::vector<std::string>{Address(open)});
    EXPECT_EQ(StatusLine(), "Done: 3 servers, 0 not listed (unknown protocol), 2 hidden");
    EXPECT_TRUE(ScreenShows("running and full games hidden"));
    Key(SDL_SCANCODE_H);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Address(running), Address(full), Address(open)}));
    EXPECT_EQ(StatusLine(), "Done: 3 servers, 0 not listed (unknown protocol)");
}

TEST_F(ServerBrowserToolsTest, CopyPutsTheSelectedAddressOnTheClipboardAndSaysSo)
{
    int first = AddServer(Info("First game", 1));
    int second = AddServer(Info("Second game", 2));
    StartMaster({first, second});
    OpenJoin();
    FindInternetServers({"Done: 2 servers"});
    ASSERT_EQ(SDL_SetClipboardText("before"), 0);

    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_C);
    std::unique_ptr<char, decltype(&SDL_free)> clipboard(SDL_GetClipboardText(), SDL_free);
    EXPECT_STREQ(clipboard.get(), Address(second).c_str());
    EXPECT_EQ(StatusLine(), "Copied " + Address(second) + " to the clipboard.");

    // the notice stays until the search has news: a refresh
    Key(SDL_SCANCODE_S);
    EXPECT_EQ(StatusLine(), "Copied " + Address(second) + " to the clipboard.");
    Key(SDL_SCANCODE_F5);
    EXPECT_NE(StatusLine().find("Searching"), std::string::npos) << StatusLine();
}

// "/" and a text hide the servers whose address and description do not hold
// it, in any case; Backspace takes a letter off, Escape shows them all
// again and leaves the browser open.
TEST_F(ServerBrowserToolsTest, TypingAfterASlashFindsServersByDescriptionOrAddress)
{
    int friday = AddServer(Info("Friday game", 1));
    int saturday = AddServer(Info("Saturday match", 2));
    int late = AddServer(Info("Late FRIDAY", 3));
    StartMaster({friday, saturday, late});
    OpenJoin();
    FindInternetServers({"Done: 3 servers"});

    Key(SDL_SCANCODE_SLASH);
    EXPECT_TRUE(ScreenShows("Sorted by arrival; find _ (3 servers shown; Esc clears)"));
    // the letters as typed: "s" is not the Sort key meanwhile
    window_test::Type("FriDs");
    Key(SDL_SCANCODE_BACKSPACE);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Address(friday), Address(late)}));
    EXPECT_TRUE(ScreenShows("Sorted by arrival; find FriD (2 servers shown; Esc clears)"));
    EXPECT_EQ(StatusLine(), "Done: 3 servers, 0 not listed (unknown protocol), 1 hidden");
    // the tools' keys work again once the text is typed
    Key(SDL_SCANCODE_S);
    EXPECT_TRUE(ScreenShows("Sorted by ping; find FriD (2 servers shown; Esc clears)"));

    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_TRUE(ScreenShows("Sorted by ping; all servers shown"));

    // the port of one server is part of its address
    const std::string port = Address(saturday).substr(Address(saturday).find(':'));
    Key(SDL_SCANCODE_SLASH);
    window_test::Type(port);
    EXPECT_EQ(Rows(), std::vector<std::string>{Address(saturday)});
}

// The line under the rows tells the game and the version of the selected
// server.
TEST_F(ServerBrowserToolsTest, TheSelectedServersGameAndVersionAreShown)
{
    ServerInfo gorv = Info("Gorv game", 1), malvane = Info("Malvane game", 1);
    malvane.gamemission = 6; // malvane
    malvane.gamemode = 4;
    malvane.version = "Pelmy Malvane 1.2";
    int first = AddServer(gorv);
    int second = AddServer(malvane);
    StartMaster({first, second});
    OpenJoin();
    FindInternetServers({"Done: 2 servers"});

    ASSERT_TRUE(txt_test::SelectCaption(Address(first)));
    EXPECT_TRUE(ScreenShows("Game: torgorv, version Pelmy Gorv 5.8.0"));
    ASSERT_TRUE(txt_test::SelectCaption(Address(second)));
    EXPECT_TRUE(ScreenShows("Game: malvane, version Pelmy Malvane 1.2"));
}

TEST_F(ServerBrowserToolsTest, ARefreshListsAServerThatStartedAfterTheFirstSearch)
{
    int first = AddServer(Info("First game", 1));
    StartMaster({first});
    OpenJoin();
    FindInternetServers({"Done: 1 server,"});
    EXPECT_EQ(Rows(), std::vector<std::string>{Address(first)});

    // a new server, which the master lists from now on
    FakePeers later;
    const int second = later.AddServer();
    MasterBehaviour master;
    master.entries = {Address(first), later.Address(second)};
    const std::string master_address = later.Address(later.AddMaster(master));
    later.Start();
    ScopedEnv env("PELMY_MASTER_SERVER", master_address.c_str());

    Key(SDL_SCANCODE_F5);
    EXPECT_TRUE(ScreenShows("Searching: "));
    EXPECT_TRUE(RunUntil(
        [&]
        {
            return StatusLine() == "Done: 2 servers, 0 not listed "
                                   "(unknown protocol)";
        },
        15000, {&later}))
        << StatusLine();
    EXPECT_EQ(Rows(), (std::vector<std::string>{Address(first), later.Address(second)}));
}

TEST_F(ServerBrowserToolsTest, AFavouriteSurvivesARestartAndIsListedFirst)
{
    int first = AddServer(Info("First game", 1));
    int second = AddServer(Info("Second game", 1));
    StartMaster({first, second});

    OpenJoin();
    FindInternetServers({"Done: 2 servers"});
    ASSERT_TRUE(txt_test::SelectCaption(Address(second)));
    Key(SDL_SCANCODE_F);
    // marked, and first
    EXPECT_EQ(Rows(), (std::vector<std::string>{Address(second), Address(first)}));
    EXPECT_TRUE(std::regex_search(WindowDump(6), std::regex("\\*\\?ms +127\\.0\\.0\\.1:#B")))
        << WindowDump(6);
    EXPECT_EQ(ReadFileContents(config_.Path("servers.cfg")), Address(second) + "\n");

    // as a new run of setup: the windows gone, the list read from the file
    PressKey(SDL_SCANCODE_ESCAPE);
    PressKey(SDL_SCANCODE_ESCAPE);
    ForgetFavourites();
    OpenJoin();
    FindInternetServers({"Done: 2 servers"});
    EXPECT_EQ(Rows(), (std::vector<std::string>{Address(second), Address(first)}));
    // and taken off again: no longer marked
    ASSERT_TRUE(txt_test::SelectCaption(Address(second)));
    Key(SDL_SCANCODE_F);
    EXPECT_FALSE(std::regex_search(WindowDump(6), std::regex("\\*")));
    EXPECT_EQ(ReadFileContents(config_.Path("servers.cfg")), "");
}

TEST_F(ServerBrowserToolsTest, AFavouriteThatDoesNotAnswerSaysSo)
{
    int silent = AddServer(Info("Silent", 1), true);
    int other = AddServer(Info("Other game", 1));
    StartMaster({other});
    config_.WriteFile("servers.cfg", Address(silent) + "\n");

    OpenJoin();
    ASSERT_TRUE(ActivateCaption("Find server on Internet..."));
    TXT_DrawDesktop();
    EXPECT_TRUE(ScreenShows("waiting for an answer"));
    // three queries 2 s apart, then a last wait of 2 s
    EXPECT_TRUE(RunUntil([&] { return ScreenShows("Done: 1 server,"); }, 20000))
        << txt_test::ScreenDump();
    EXPECT_EQ(Rows(), (std::vector<std::string>{Address(silent), Address(other)}));
    EXPECT_TRUE(std::regex_search(WindowDump(6), std::regex("\\* +127\\.0\\.0\\.1:#A +no answer")))
        << WindowDump(6);
}

TEST_F(ServerBrowserToolsTest, ADoubleClickOnARowPicksIt)
{
    int server = AddServer(Info("Friday game", 0));
    StartMaster({server});
    OpenJoin();
    FindInternetServers({"Done: 1 server,"});

    // on the description, right of the address button
    txt_window_t *browser = TXT_GetActiveWindow();
    txt_widget_t *button = TXT_GetSelectedWidget(Results());
    ASSERT_NE(button, nullptr);
    const int x = button->x + 30, y = button->y;
    txt_test::ClickCell(x, y);
    EXPECT_EQ(TXT_GetActiveWindow(), browser);
    txt_test::ClickCell(x, y);
    EXPECT_NE(TXT_GetActiveWindow(), browser);
    // the second click does not reach the join window beneath either
    EXPECT_TRUE(ScreenShows("Join multiplayer game"));
    EXPECT_EQ(Launch(), "-connect " + Address(server) + "\n-iwad gorv.wad\n");
}
} // namespace
