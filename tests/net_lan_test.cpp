// LAN searches by broadcast, only ever inside a pair of network namespaces
// made for the test: each test runs this program again in the client's
// namespace for its child test, which runs pelmy-query's program there on
// the query engine's test clock, against a fake server whose sockets it
// opens in the server's namespace.

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_peers.h"
#include "net_io.h"
#include "net_query.h"
#include "netns_support.h"
#include "query_test_clock.h"
#include "query_tool_runner.h"
#include "test_support.h"

namespace
{

// The child tests, skipped in the parent's run.
class LanQueryChild : public testing::Test
{
  protected:
    void SetUp() override
    {
        server_ns_ = netns::ServerNamespaceOfChild();
        if (server_ns_ == nullptr)
        {
            GTEST_SKIP() << "run by LanQuery inside a network namespace";
        }
        ASSERT_TRUE(netns::InNamespace(server_ns_, [&] { peers = std::make_unique<FakePeers>(); }));
        clock = std::make_unique<QueryTestClock>(*peers);
    }

    // A server on every address of its namespace, at the game's port
    // unless the behaviour names another.
    void StartServer(ServerBehaviour behaviour)
    {
        behaviour.bind_host = "0.0.0.0";
        behaviour.port = behaviour.port != 0 ? behaviour.port : 2342;
        ASSERT_TRUE(netns::InNamespace(server_ns_, [&] { peers->AddServer(behaviour); }));
        peers->Start();
    }

    const char *server_ns_ = nullptr;
    std::unique_ptr<FakePeers> peers;
    std::unique_ptr<QueryTestClock> clock;
};

// The address, ping pairs of a JSON answer, in order.
std::vector<std::pair<std::string, int>> Servers(const std::string &json)
{
    std::vector<std::pair<std::string, int>> found;
    const std::regex entry("\"address\": \"([^\"]*)\", \"ping\": ([0-9]+)");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), entry);
         it != std::sregex_iterator(); ++it)
    {
        found.emplace_back((*it)[1], std::stoi((*it)[2]));
    }
    return found;
}

TEST(LanQuery, WithNoServerTheSearchEndsAfterTheThirdBroadcast)
{
    netns::RunChildInNamespaces("LanQueryChild.WithNoServerTheSearchEndsAfterTheThirdBroadcast");
}

TEST_F(LanQueryChild, WithNoServerTheSearchEndsAfterTheThirdBroadcast)
{
    ProcessResult r = RunQueryTool({"--lan", "--json"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "[]\n");
    // broadcasts 2 s apart, and 2 s after the third
    EXPECT_GT(clock->Now(), 6000);
    EXPECT_LT(clock->Now(), 6100);
}

TEST(LanQuery, ABroadcastWithNoRouteOutIsLostNotFatal)
{
    netns::RunChildInNamespaces(
        "LanQueryChild.ABroadcastWithNoRouteOutIsLostNotFatal",
        [](netns::NamespacePair &pair) {
            netns::NamespacePair::Ip({"-n", pair.client(), "route", "del", "default"});
        });
}

TEST_F(LanQueryChild, ABroadcastWithNoRouteOutIsLostNotFatal)
{
    ProcessResult r = RunQueryTool({"--lan", "--json"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "[]\n");
    EXPECT_NE(r.err.find("pelmy-query: NET_SDL_SendPacket: Error transmitting packet"),
              std::string::npos)
        << r.err;
}

TEST(LanQuery, AServerAnsweringEveryBroadcastIsListedOnce)
{
    netns::RunChildInNamespaces("LanQueryChild.AServerAnsweringEveryBroadcastIsListedOnce");
}

TEST_F(LanQueryChild, AServerAnsweringEveryBroadcastIsListedOnce)
{
    StartServer({});
    ProcessResult r = RunQueryTool({"--lan", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto servers = Servers(r.out);
    ASSERT_EQ(servers.size(), 1u) << r.out;
    EXPECT_EQ(servers[0].first, "10.213.7.2");
    ASSERT_TRUE(peers->Sync());
    EXPECT_EQ(peers->ServerQueries(), 3);
}

TEST(LanQuery, ThePingCountsFromTheLatestBroadcast)
{
    netns::RunChildInNamespaces("LanQueryChild.ThePingCountsFromTheLatestBroadcast");
}

TEST_F(LanQueryChild, ThePingCountsFromTheLatestBroadcast)
{
    // an answer to the third broadcast only, at once
    StartServer({.only_nth = 3});
    ProcessResult r = RunQueryTool({"--lan", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto servers = Servers(r.out);
    ASSERT_EQ(servers.size(), 1u) << r.out;
    EXPECT_LE(servers[0].second, 1);
}

TEST(LanQuery, AnAnswerFromAnotherPortIsAServerOfItsOwn)
{
    netns::RunChildInNamespaces("LanQueryChild.AnAnswerFromAnotherPortIsAServerOfItsOwn");
}

TEST_F(LanQueryChild, AnAnswerFromAnotherPortIsAServerOfItsOwn)
{
    StartServer({.from_other_port = true});
    ProcessResult r = RunQueryTool({"--lan", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto servers = Servers(r.out);
    ASSERT_EQ(servers.size(), 1u) << r.out;
    EXPECT_TRUE(std::regex_match(servers[0].first, std::regex("10\\.213\\.7\\.2:[0-9]+")));
}

TEST(LanQuery, ThePortOptionMovesTheBroadcast)
{
    netns::RunChildInNamespaces("LanQueryChild.ThePortOptionMovesTheBroadcast");
}

TEST_F(LanQueryChild, ThePortOptionMovesTheBroadcast)
{
    StartServer({.port = 5000});
    ProcessResult r = RunQueryTool({"--lan", "--json", "-port", "5000"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto servers = Servers(r.out);
    ASSERT_EQ(servers.size(), 1u) << r.out;
    EXPECT_EQ(servers[0].first, "10.213.7.2:5000");
}

TEST(LanQuery, TheConsoleSearchPrintsATable)
{
    netns::RunChildInNamespaces("LanQueryChild.TheConsoleSearchPrintsATable");
}

TEST_F(LanQueryChild, TheConsoleSearchPrintsATable)
{
    ServerInfo info;
    info.description = "Friday game";
    StartServer({.info = info});
    ProcessResult r = RunQueryTool({"--lan"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::regex_match(
        r.out, std::regex("\nSearching for servers on local LAN \\.\\.\\.\n"
                          "\nPing Address           Players Description\n={70}\n"
                          " {0,3}[0-9]+ 10\\.213\\.7\\.2 {12}1/4 \\(torgorv\\) Friday game\n"
                          "\n1 server\\(s\\) found\\.\n")))
        << r.out;
}

// Inside the namespace no name server can be reached, so a name fails,
// and nothing outside is ever asked.
TEST(LanQuery, ANameThatDoesNotResolveIsStatusThreeInEveryFormat)
{
    // the name server is then out of reach at once, not after a time-out
    netns::RunChildInNamespaces(
        "LanQueryChild.ANameThatDoesNotResolveIsStatusThreeInEveryFormat",
        [](netns::NamespacePair &pair) {
            netns::NamespacePair::Ip({"-n", pair.client(), "route", "del", "default"});
        });
}

TEST_F(LanQueryChild, ANameThatDoesNotResolveIsStatusThreeInEveryFormat)
{
    const std::string name = "pelmy-test.invalid";
    for (const char *format : {"table", "json", "ndjson"})
    {
        SCOPED_TRACE(format);
        ProcessResult address = RunQueryTool({"--format", format, name});
        EXPECT_EQ(address.status, 3);
        EXPECT_EQ(address.out, "");
        EXPECT_EQ(address.err, "pelmy-query: host '" + name + "' not found\n");

        ScopedEnv master_env("PELMY_MASTER_SERVER", name.c_str());
        ProcessResult master = RunQueryTool({"--format", format, "--master"});
        EXPECT_EQ(master.status, 3);
        EXPECT_EQ(master.out, "");
        EXPECT_EQ(master.err,
                  "pelmy-query: Warning: Failed to resolve address for master server: " + name +
                      ":2342\n");
    }
}

TEST(LanQuery, TheTimeOutEndsTheWholeSearch)
{
    netns::RunChildInNamespaces("LanQueryChild.TheTimeOutEndsTheWholeSearch");
}

TEST_F(LanQueryChild, TheTimeOutEndsTheWholeSearch)
{
    ProcessResult r = RunQueryTool({"--lan", "--format", "ndjson", "--timeout", "0.5"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // before the second broadcast
    EXPECT_GE(clock->Now(), 500);
    EXPECT_LT(clock->Now(), 510);
}

TEST(LanQuery, FindingALanServerGivesTheFirstToAnswer)
{
    netns::RunChildInNamespaces("LanQueryChild.FindingALanServerGivesTheFirstToAnswer");
}

TEST_F(LanQueryChild, FindingALanServerGivesTheFirstToAnswer)
{
    StartServer({});
    net_addr_t *found = NET_FindLANServer();
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(NET_AddrToString(found), "10.213.7.2");
    // the answer ends the search: no second broadcast
    EXPECT_LT(clock->Now(), 2000);
    // the caller's reference is all that holds the address now
    EXPECT_EQ(found->refcount, 1);
    NET_ReleaseAddress(found);
}

TEST(LanQuery, FindingALanServerWithNoneGivesNothing)
{
    netns::RunChildInNamespaces("LanQueryChild.FindingALanServerWithNoneGivesNothing");
}

TEST_F(LanQueryChild, FindingALanServerWithNoneGivesNothing)
{
    EXPECT_EQ(NET_FindLANServer(), nullptr);
    EXPECT_EQ(NET_Query_NumTargets(), 0);
    EXPECT_GT(clock->Now(), 6000);
}

} // namespace
