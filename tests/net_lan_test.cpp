// LAN searches by broadcast, only ever inside a pair of network namespaces
// made for the test and joined by a veth pair on a private subnet: the
// fake server runs in one, pelmy-query in the other.

#include <chrono>
#include <csignal>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace
{

const char *IpCommand()
{
    for (const char *path : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"})
    {
        if (access(path, X_OK) == 0)
        {
            return path;
        }
    }
    return nullptr;
}

// Why the namespaces cannot be made here, or empty when they can.
std::string WhyNoNamespaces()
{
    if (geteuid() != 0)
    {
        return "LAN broadcast tests need root to create network namespaces";
    }
    if (IpCommand() == nullptr || RunProcess({IpCommand(), "netns", "list"}).status != 0)
    {
        return "LAN broadcast tests need `ip netns` (iproute2)";
    }
    return "";
}

// A child process whose standard output goes to a file that is read back.
class Child
{
  public:
    explicit Child(const std::vector<std::string> &argv)
        : out_(dir_.Path("out")), pid_(StartProcess(argv, {}, out_, dir_.Path("err")))
    {
    }

    ~Child() { Stop(); }

    // Waits until the output holds a line equal to line; false after 5 s or
    // when the child has ended without it.
    bool WaitFor(const std::string &line)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (("\n" + ReadFileContents(out_)).find("\n" + line + "\n") == std::string::npos)
        {
            if (pid_ < 0 || WaitForProcess(pid_, 0).has_value() ||
                std::chrono::steady_clock::now() >= deadline)
            {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Ends the child and returns all of its output.
    std::string Stop()
    {
        if (pid_ > 0)
        {
            kill(pid_, SIGTERM);
            WaitForProcess(pid_, -1);
            pid_ = -1;
        }
        return ReadFileContents(out_);
    }

  private:
    TempDir dir_;
    std::string out_;
    pid_t pid_;
};

class LanQuery : public testing::Test
{
  protected:
    void SetUp() override
    {
        const std::string why = WhyNoNamespaces();
        if (!why.empty())
        {
            GTEST_SKIP() << why;
        }
        static int counter = 0;
        const std::string base =
            "pelmy-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        client_ns = base + "-c";
        server_ns = base + "-s";

        ASSERT_TRUE(Ip({"netns", "add", client_ns}));
        made_client = true;
        ASSERT_TRUE(Ip({"netns", "add", server_ns}));
        made_server = true;
        ASSERT_TRUE(Ip({"-n", client_ns, "link", "add", "veth0", "type", "veth", "peer", "name",
                        "veth1", "netns", server_ns}));
        ASSERT_TRUE(Ip({"-n", client_ns, "addr", "add", "10.213.7.1/24", "dev", "veth0"}));
        ASSERT_TRUE(Ip({"-n", server_ns, "addr", "add", "10.213.7.2/24", "dev", "veth1"}));
        for (const std::string &ns : {client_ns, server_ns})
        {
            ASSERT_TRUE(Ip({"-n", ns, "link", "set", "lo", "up"}));
            ASSERT_TRUE(Ip({"-n", ns, "link", "set", ns == client_ns ? "veth0" : "veth1", "up"}));
        }
        // the limited broadcast needs a route to leave by
        ASSERT_TRUE(Ip({"-n", client_ns, "route", "add", "default", "dev", "veth0"}));
    }

    void TearDown() override
    {
        server.reset();
        if (made_client)
        {
            Ip({"netns", "del", client_ns});
        }
        if (made_server)
        {
            Ip({"netns", "del", server_ns});
        }
    }

    static bool Ip(std::vector<std::string> args)
    {
        args.insert(args.begin(), IpCommand());
        ProcessResult r = RunProcess(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0;
    }

    void StartServer(std::vector<std::string> options)
    {
        std::vector<std::string> argv = {IpCommand(), "netns", "exec", server_ns,
                                         FAKE_SERVER_BINARY};
        argv.insert(argv.end(), options.begin(), options.end());
        server = std::make_unique<Child>(argv);
        ASSERT_TRUE(server->WaitFor("ready"));
    }

    // Runs pelmy-query in the client namespace; the master server setting
    // is a dead loopback port there.
    ProcessResult Query(std::vector<std::string> options)
    {
        std::vector<std::string> argv = {IpCommand(), "netns", "exec", client_ns,
                                         PELMY_QUERY_BINARY};
        argv.insert(argv.end(), options.begin(), options.end());
        const auto start = std::chrono::steady_clock::now();
        ProcessResult r = RunProcess(argv, {"PELMY_MASTER_SERVER=127.0.0.1:9"});
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return r;
    }

    std::string client_ns, server_ns;
    bool made_client = false, made_server = false;
    std::unique_ptr<Child> server;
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
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "[]\n");
    EXPECT_GT(seconds, 5.9);
    EXPECT_LT(seconds, 9.0);
}

TEST_F(LanQuery, ABroadcastWithNoRouteOutIsLostNotFatal)
{
    ASSERT_TRUE(Ip({"-n", client_ns, "route", "del", "default"}));
    ProcessResult r = Query({"--lan", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "[]\n");
    EXPECT_NE(r.err.find("NET_SDL_SendPacket: Error transmitting packet"), std::string::npos)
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

} // namespace
