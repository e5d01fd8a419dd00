#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "fake_peers.h"
#include "query_test_clock.h"
#include "query_tool_runner.h"
#include "test_support.h"

namespace
{

// pelmy-query as a user runs it, against fake peers on loopback; the
// master server setting always points at the fake master.
class QueryTool : public testing::Test
{
  protected:
    ProcessResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), PELMY_QUERY_BINARY);
        peers.Start();
        return RunProcess(args, {"PELMY_MASTER_SERVER=" + master_setting});
    }

    FakePeers peers;
    std::string master_setting = "127.0.0.1:9";
};

const std::string header =
    "\nPing Address           Players Description\n" + std::string(70, '=') + "\n";

TEST_F(QueryTool, PrintsTheRowOfOneAddress)
{
    const int server = peers.AddServer();
    const std::string address = peers.Address(server);

    ProcessResult r = Run({address});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string intro = "\nQuerying '" + address + "'...\n" + header;
    ASSERT_EQ(r.out.substr(0, intro.size()), intro);
    EXPECT_TRUE(std::regex_match(
        r.out.substr(intro.size()),
        std::regex(" {0,3}[0-9]+ " + address + " +1/4 \\(torgorv\\) Fake server\n")))
        << r.out;
}

TEST_F(QueryTool, PrintsTheServersOfTheMaster)
{
    const int master = peers.AddMaster();
    ServerInfo running;
    running.server_state = 1;
    running.gamemode = 4;
    running.description = "Busy";
    const int first = peers.AddServer();
    const int second = peers.AddServer({.info = running});
    peers.SetMasterEntries(master, {peers.Address(first), peers.Address(second)});
    master_setting = peers.Address(master);

    ProcessResult r = Run({"--master"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 39), "\nSearching for servers on Internet ...\n");
    EXPECT_NE(r.out.find(header), std::string::npos);
    EXPECT_NE(r.out.find(peers.Address(first) + " "), std::string::npos);
    EXPECT_NE(r.out.find("1/4 (game running) Busy\n"), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("\n2 server(s) found.\n")) << r.out;
}

TEST_F(QueryTool, WritesJson)
{
    const int master = peers.AddMaster();
    ServerInfo odd;
    odd.description = "say \"hi\"\\\nbye";
    odd.protocols = {"SOMETHING_ELSE"};
    odd.gamemode = 4;
    odd.gamemission = 7;
    const int server = peers.AddServer({.info = odd});
    peers.SetMasterEntries(master, {peers.Address(server)});
    master_setting = peers.Address(master);

    ProcessResult r = Run({"--master", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::regex_replace(r.out, std::regex("\"ping\": [0-9]+"), "\"ping\": P"),
              "[\n  {\"address\": \"" + peers.Address(server) +
                  "\", \"ping\": P, \"version\": \"Pelmy Gorv 5.8.0\", \"server_state\": 0, "
                  "\"num_players\": 1, \"max_players\": 4, \"gamemode\": 4, \"gamemission\": 7, "
                  "\"game\": null, \"description\": \"say \\\"hi\\\"\\\\\\u000abye\", "
                  "\"protocol\": null}\n]\n");
}

TEST_F(QueryTool, WritesAnEmptyJsonListWhenTheMasterListsNobody)
{
    master_setting = peers.Address(peers.AddMaster());
    ProcessResult r = Run({"--json", "--master"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "[]\n");
}

// The program in this process, where the engine's clock gets through the
// three queries and their time-outs at once; the peers need not serve.
TEST_F(QueryTool, ASilentAddressIsAnError)
{
    const std::string address = peers.Address(peers.AddServer({.silent = true}));
    QueryTestClock clock(peers);

    // the engine ends the process
    ProcessResult r = RunForked([&] { return QueryToolStatus({address}); });
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "No response from '" + address + "'\n\n");
}

TEST_F(QueryTool, ASilentAddressIsAnErrorInJsonToo)
{
    const std::string address = peers.Address(peers.AddServer({.silent = true}));
    QueryTestClock clock(peers);

    ProcessResult json = RunQueryTool({"--json", address});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out, "");
    EXPECT_EQ(json.err, "pelmy-query: no response from '" + address + "'\n");
    // three queries 2 s apart, and 2 s after the last
    EXPECT_GT(clock.Now(), 6000);
    EXPECT_LT(clock.Now(), 6100);
}

TEST_F(QueryTool, ExplainsItselfOnBadArguments)
{
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{}, {"--lan", "--master"}, {"1.2.3.4", "5.6.7.8"}})
    {
        ProcessResult r = Run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.starts_with("Usage: pelmy-query")) << r.err;
    }
}

TEST_F(QueryTool, NamesTheArgumentItRefuses)
{
    const struct
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option: '--bogus'"},
        {{"127.0.0.1:99999"}, "The port must be a number from 1 to 65535: '127.0.0.1:99999'"},
        {{"127.0.0.1:0"}, "The port must be a number from 1 to 65535: '127.0.0.1:0'"},
        {{"127.0.0.1:abc"}, "The port must be a number from 1 to 65535: '127.0.0.1:abc'"},
        {{"127.0.0.1:"}, "The port must be a number from 1 to 65535: '127.0.0.1:'"},
        {{"-port", "70000", "--lan"}, "The port must be a number from 1 to 65535: '70000'"},
        {{"--lan", "-port"}, "a port number must follow: '-port'"},
        {{"::1"}, "IPv6 addresses are not supported: '::1'"},
        {{"[::1]:2342"}, "IPv6 addresses are not supported: '[::1]:2342'"},
        {{"a b"}, "An address cannot hold spaces, quotes or control characters: 'a b'"},
        {{":2342"}, "No host given: ':2342'"},
        {{"host..name"}, "Not a valid host name: 'host..name'"},
    };
    for (const auto &c : cases)
    {
        ProcessResult r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_TRUE(r.err.starts_with("pelmy-query: " + c.message + "\nUsage: pelmy-query"))
            << r.err;
        EXPECT_EQ(peers.ServerQueries(), 0);
    }
}

TEST_F(QueryTool, HelpGoesToStandardOutput)
{
    ProcessResult r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("Usage: pelmy-query")) << r.out;
    EXPECT_EQ(r.err, "");
}

// A description with a line break (the only control character a server's
// texts keep) would otherwise print a row of its own.
TEST_F(QueryTool, ControlCharactersInTextsCannotForgeRows)
{
    ServerBehaviour forger;
    forger.info.description = "Friday\n   1 10.0.0.1      4/4 forged";
    const std::string address = peers.Address(peers.AddServer(forger));

    ProcessResult table = Run({address});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("Friday?   1 10.0.0.1      4/4 forged\n"), std::string::npos)
        << table.out;

    ProcessResult json = Run({"--json", address});
    EXPECT_NE(json.out.find("\"Friday\\u000a   1 10.0.0.1      4/4 forged\""),
              std::string::npos)
        << json.out;
}

} // namespace
