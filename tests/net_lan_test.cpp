// LAN searches by broadcast, only ever inside a pair of network namespaces
// made for the test: the fake server runs in one, pelmy-query in the other.

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "netns_support.h"
#include "test_support.h"

namespace
{

class LanQuery : public testing::Test
{
  protected:
    void SetUp() override
    {
        const std::string why = netns::WhyNoNamespaces();
        if (!why.empty())
        {
            GTEST_SKIP() << why;
        }
        ASSERT_TRUE(namespaces.Make());
    }

    void TearDown() override { server.reset(); }

    static bool Ip(std::vector<std::string> args) { return netns::NamespacePair::Ip(args); }

    void StartServer(std::vector<std::string> options)
    {
        options.insert(options.begin(), FAKE_SERVER_BINARY);
        server = std::make_unique<netns::Child>(namespaces.InServer(options));
        ASSERT_TRUE(server->WaitFor("ready"));
    }

    // Runs pelmy-query in the client namespace; the master server setting
    // is a dead loopback port there.
    ProcessResult Query(std::vector<std::string> options, const std::string &master = "127.0.0.1:9")
    {
        options.insert(options.begin(), PELMY_QUERY_BINARY);
        const auto start = std::chrono::steady_clock::now();
        ProcessResult r =
            RunProcess(namespaces.InClient(options), {"PELMY_MASTER_SERVER=" + master});
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return r;
    }

    netns::NamespacePair namespaces;
    const std::string &client_ns = namespaces.client();
    std::unique_ptr<netns::Child> server;
    double seconds = 0;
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

TEST_F(LanQuery, WithNoServerTheSearchEndsAfterTheThirdBroadcast)
{
    ProcessResult r = Query({"--lan", "--json"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "[]\n");
    EXPECT_GT(seconds, 5.9);
    EXPECT_LT(seconds, 9.0);
}

TEST_F(LanQuery, ABroadcastWithNoRouteOutIsLostNotFatal)
{
    ASSERT_TRUE(Ip({"-n", client_ns, "route", "del", "default"}));
    ProcessResult r = Query({"--lan", "--json", "--timeout", "1"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "[]\n");
    EXPECT_NE(r.err.find("pelmy-query: NET_SDL_SendPacket: Error transmitting packet"),
              std::string::npos)
        << r.err;
}

TEST_F(LanQuery, AServerAnsweringEveryBroadcastIsListedOnce)
{
    StartServer({});
    ProcessResult r = Query({"--lan", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto servers = Servers(r.out);
    ASSERT_EQ(servers.size(), 1u) << r.out;
    EXPECT_EQ(servers[0].first, "10.213.7.2");
    EXPECT_NE(server->Stop().find("queries 3\n"), std::string::npos);
}

TEST_F(LanQuery, ThePingCountsFromTheLatestBroadcast)
{
    StartServer({"--only-nth", "3"});
    ProcessResult r = Query({"--lan", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto servers = Servers(r.out);
    ASSERT_EQ(servers.size(), 1u) << r.out;
    EXPECT_LT(servers[0].second, 1000);
}

TEST_F(LanQuery, AnAnswerFromAnotherPortIsAServerOfItsOwn)
{
    StartServer({"--other-port"});
    ProcessResult r = Query({"--lan", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto servers = Servers(r.out);
    ASSERT_EQ(servers.size(), 1u) << r.out;
    EXPECT_TRUE(std::regex_match(servers[0].first, std::regex("10\\.213\\.7\\.2:[0-9]+")));
}

TEST_F(LanQuery, ThePortOptionMovesTheBroadcast)
{
    StartServer({"--port", "5000"});
    ProcessResult r = Query({"--lan", "--json", "-port", "5000"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto servers = Servers(r.out);
    ASSERT_EQ(servers.size(), 1u) << r.out;
    EXPECT_EQ(servers[0].first, "10.213.7.2:5000");
}

TEST_F(LanQuery, TheConsoleSearchPrintsATable)
{
    StartServer({"--description", "Friday game"});
    ProcessResult r = Query({"--lan"});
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
TEST_F(LanQuery, ANameThatDoesNotResolveIsStatusThreeInEveryFormat)
{
    const std::string name = "pelmy-test.invalid";
    // the name server is then out of reach at once, not after a time-out
    ASSERT_TRUE(Ip({"-n", client_ns, "route", "del", "default"}));
    for (const char *format : {"table", "json", "ndjson"})
    {
        SCOPED_TRACE(format);
        ProcessResult address = Query({"--format", format, name});
        EXPECT_EQ(address.status, 3);
        EXPECT_EQ(address.out, "");
        EXPECT_EQ(address.err, "pelmy-query: host '" + name + "' not found\n");

        ProcessResult master = Query({"--format", format, "--master"}, name);
        EXPECT_EQ(master.status, 3);
        EXPECT_EQ(master.out, "");
        EXPECT_EQ(master.err,
                  "pelmy-query: Warning: Failed to resolve address for master server: " + name +
                      ":2342\n");
    }
}

TEST_F(LanQuery, TheTimeOutEndsTheWholeSearch)
{
    ProcessResult r = Query({"--lan", "--format", "ndjson", "--timeout", "0.5"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_LT(seconds, 3.0);
}

} // namespace
