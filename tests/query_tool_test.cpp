/*
 * Checks what pelmy-query prints and the status it exits with: 0 for an answer, 1 for none, 2 for
 * bad arguments and 4 for output that cannot be written. Most tests start the built program
 * through Run and wait in real time. Those that would wait for seconds, or look at the output
 * midway, run it in this process under a QueryTestClock instead. FormatCases holds the expected
 * output of each format, shared by the tests that go through all of them.
 */
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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
    // Starts the peers before the program, so a test adds its servers and masters before its first
    // call. The master setting is read at each call, so a test can change it until then.
    ProcessResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), PELMY_QUERY_BINARY);
        peers.Start();
        return RunProcess(args, {"PELMY_MASTER_SERVER=" + master_setting});
    }

    FakePeers peers;
    // Stands until a test adds a master of its own; being a loopback address, it keeps Run from
    // asking a master server elsewhere.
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
    // An assertion that stops the test, because the substr below throws if the output is shorter
    // than the intro.
    ASSERT_EQ(r.out.substr(0, intro.size()), intro);
    // The ping is measured in real time, so the pattern takes any number, padded by up to three
    // spaces.
    EXPECT_TRUE(std::regex_match(
        r.out.substr(intro.size()),
        std::regex(" {0,3}[0-9]+ " + address + " +1/4 \\(torgorv\\) Fake server\n")))
        << r.out;
}

TEST_F(QueryTool, PrintsTheServersOfTheMaster)
{
    const int master = peers.AddMaster();
    ServerInfo running;
    // State 1 is what the row must show as "(game running)"; the other server keeps the default
    // state.
    running.server_state = 1;
    running.gamemode = 4;
    running.description = "Busy";
    const int first = peers.AddServer();
    const int second = peers.AddServer({.info = running});
    peers.SetMasterEntries(master, {peers.Address(first), peers.Address(second)});
    master_setting = peers.Address(master);

    ProcessResult r = Run({"--master"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 39 is the length of the expected line with both of its line breaks.
    EXPECT_EQ(r.out.substr(0, 39), "\nSearching for servers on Internet ...\n");
    EXPECT_NE(r.out.find(header), std::string::npos);
    // The rows are searched for one by one because the two answers may arrive in either order.
    EXPECT_NE(r.out.find(peers.Address(first) + " "), std::string::npos);
    EXPECT_NE(r.out.find("1/4 (game running) Busy\n"), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("\n2 server(s) found.\n")) << r.out;
}

TEST_F(QueryTool, WritesJson)
{
    const int master = peers.AddMaster();
    ServerInfo odd;
    odd.description = "say \"hi\"\\\nbye";
    // A protocol the program does not know must become null, and so must the game for this pair of
    // mode and mission, while the two numbers are still written as sent.
    odd.protocols = {"SOMETHING_ELSE"};
    odd.gamemode = 4;
    odd.gamemission = 7;
    const int server = peers.AddServer({.info = odd});
    peers.SetMasterEntries(master, {peers.Address(server)});
    master_setting = peers.Address(master);

    ProcessResult r = Run({"--master", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The ping is the one value that differs between runs; with P in its place the rest can be
    // compared exactly.
    EXPECT_EQ(std::regex_replace(r.out, std::regex("\"ping\": [0-9]+"), "\"ping\": P"),
              "[\n  {\"address\": \"" + peers.Address(server) +
                  "\", \"ping\": P, \"version\": \"Pelmy Gorv 5.8.0\", \"server_state\": 0, "
                  "\"num_players\": 1, \"max_players\": 4, \"gamemode\": 4, \"gamemission\": 7, "
                  "\"game\": null, \"description\": \"say \\\"hi\\\"\\\\\\u000abye\", "
                  "\"protocol\": null}\n]\n");
}

TEST_F(QueryTool, WritesAnEmptyJsonListWhenTheMasterListsNobody)
{
    // This master has no entries. The status tells that nothing was found, yet the output is still
    // a complete JSON list, and no error is printed.
    master_setting = peers.Address(peers.AddMaster());
    ProcessResult r = Run({"--json", "--master"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "[]\n");
    EXPECT_EQ(r.err, "");
}

// What each format prints for one answering server, as a pattern.
struct format_case_t
{
    std::vector<std::string> options;
    std::string answered; // the whole output, as a regular expression
    std::string silent;   // the whole output when nothing answered
};

std::vector<format_case_t> FormatCases(const std::string &address)
{
    const std::string row = " {0,3}[0-9]+ " + address + " +1/4 \\(torgorv\\) Fake server\n";
    const std::string object = "\\{\"address\": \"" + address + "\", \"ping\": [0-9]+, .*\\}";
    const std::string intro = "\nQuerying '" + address + "'\\.\\.\\.\n";
    // The table's intro is written before any answer, so it remains when none comes. JSON still
    // closes its list then, while ndjson and the table without header print nothing at all. The
    // options also cover one dash, two dashes and a value after an equals sign.
    return {
        {{}, intro + "\nPing Address +Players Description\n={70}\n" + row, intro},
        {{"--format", "table", "--no-header"}, row, ""},
        {{"--json"}, "\\[\n  " + object + "\n\\]\n", "\\[\\]\n"},
        {{"-format", "json"}, "\\[\n  " + object + "\n\\]\n", "\\[\\]\n"},
        {{"--format=ndjson"}, object + "\n", ""},
    };
}

TEST_F(QueryTool, AnAnsweringAddressIsStatusZeroInEveryFormat)
{
    const std::string address = peers.Address(peers.AddServer());
    for (const format_case_t &c : FormatCases(address))
    {
        std::vector<std::string> args = c.options;
        args.push_back(address);
        ProcessResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(std::regex_match(r.out, std::regex(c.answered))) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

// The program in this process, on the engine's test clock: the three
// queries 2 s apart and the time-out after them take no real time.
TEST_F(QueryTool, ASilentAddressIsStatusOneInEveryFormat)
{
    const std::string address = peers.Address(peers.AddServer({.silent = true}));
    QueryTestClock clock(peers);
    for (const format_case_t &c : FormatCases(address))
    {
        // The clock runs on from one format to the next, so each case measures from its own start.
        const int start = clock.Now();
        std::vector<std::string> args = c.options;
        args.push_back(address);
        ProcessResult r = RunQueryTool(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(std::regex_match(r.out, std::regex(c.silent))) << r.out;
        EXPECT_EQ(r.err, "pelmy-query: no response from '" + address + "'\n");
        // Queries at about 0, 2000 and 4000 ms, each given 2000 ms, end just after 6000; the upper
        // bound leaves 100 ms of slack and would catch a fourth query.
        EXPECT_GT(clock.Now() - start, 6000);
        EXPECT_LT(clock.Now() - start, 6100);
    }
}

TEST_F(QueryTool, TheTimeOutEndsTheSearchOfASilentAddress)
{
    const std::string address = peers.Address(peers.AddServer({.silent = true}));
    QueryTestClock clock(peers);

    // 0.3 s is 300 ms, well before the second query would be due at 2000 ms, so the option must
    // cut short the first wait.
    ProcessResult r = RunQueryTool({"--timeout", "0.3", "--json", address});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "[]\n");
    // The clock starts at 0, so its time is also the time the search took.
    EXPECT_GE(clock.Now(), 300);
    EXPECT_LT(clock.Now(), 310);
}

TEST_F(QueryTool, OutputThatCannotBeWrittenIsStatusFour)
{
    const std::string address = peers.Address(peers.AddServer());
    // Needed here because StartProcess is called directly, without Run, so that standard output
    // can go to a file of the test's choice.
    peers.Start();
    for (const format_case_t &c : FormatCases(address))
    {
        TempDir dir;
        std::vector<std::string> argv = {PELMY_QUERY_BINARY};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.push_back(address);
        // Each write to /dev/full fails with "no space left", the error the message must name. The
        // server does answer, so 4 must win over the 0 that an answer would give.
        pid_t pid = StartProcess(argv, {"PELMY_MASTER_SERVER=" + master_setting}, "/dev/full",
                                 dir.Path("err"));
        ASSERT_GT(pid, 0);
        EXPECT_EQ(WaitForProcess(pid, -1), 4);
        EXPECT_EQ(ReadFileContents(dir.Path("err")),
                  "pelmy-query: cannot write the output: No space left on device\n");
    }
    // These two print without any search, and must notice a failed write as well.
    for (const char *option : {"--help", "--version"})
    {
        TempDir dir;
        pid_t pid = StartProcess({PELMY_QUERY_BINARY, option}, {}, "/dev/full", dir.Path("err"));
        ASSERT_GT(pid, 0);
        EXPECT_EQ(WaitForProcess(pid, -1), 4) << option;
    }
}

// What waits in a pipe, without waiting for more.
std::string Drain(int fd)
{
    std::string text;
    char buffer[4096];
    // Ends when read gives 0, at the end of the pipe, or -1, when it is empty for now. The
    // descriptor must be non-blocking, or the read of an empty pipe would hang while its write end
    // is open.
    for (ssize_t n; (n = read(fd, buffer, sizeof(buffer))) > 0;)
    {
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// The program in this process, writing into a pipe, on the engine's test
// clock: what the pipe holds at 1 s, after the fast server's answer and
// before the slow one's, shows that no line is held back.
TEST_F(QueryTool, NdjsonReachesAPipeAsEachServerAnswers)
{
    const int master = peers.AddMaster();
    const int fast = peers.AddServer();
    // The delay puts this answer after the look at 1000 ms, which the fast server's answer comes
    // well before.
    const int slow = peers.AddServer({.delay_ms = 1500});
    peers.SetMasterEntries(master, {peers.Address(fast), peers.Address(slow)});
    peers.Start();
    QueryTestClock clock(peers);
    // The program runs in this process, so the setting has to be in this process's environment.
    ScopedEnv env("PELMY_MASTER_SERVER", peers.Address(master).c_str());

    int pipe_fds[2];
    ASSERT_EQ(pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC), 0);
    std::string at_one_second;
    bool looked = false;
    clock.SetWatcher(
        [&](int now)
        {
            // The clock may step over 1000, so the first move at or past it counts; the flag keeps
            // later moves from overwriting what was found.
            if (now >= 1000 && !looked)
            {
                at_one_second = Drain(pipe_fds[0]);
                looked = true;
            }
        });
    // Text already buffered must go to the real standard output before descriptor 1 becomes the
    // pipe.
    fflush(stdout);
    const int saved_stdout = dup(1);
    dup2(pipe_fds[1], 1);
    const int status = QueryToolStatus({"--master", "--format", "ndjson"});
    // Whatever the program left in the buffer has to reach the pipe before descriptor 1 is
    // switched back, or it would be missing from the second look.
    fflush(stdout);
    dup2(saved_stdout, 1);
    close(saved_stdout);
    close(pipe_fds[1]);
    // The first Drain took its bytes out of the pipe, so this holds only what was written after
    // it.
    const std::string later = Drain(pipe_fds[0]);
    close(pipe_fds[0]);

    EXPECT_EQ(status, 0);
    ASSERT_TRUE(looked);
    const std::string fast_line = "{\"address\": \"" + peers.Address(fast) + "\"";
    const std::string slow_line = "{\"address\": \"" + peers.Address(slow) + "\"";
    EXPECT_TRUE(at_one_second.starts_with(fast_line)) << at_one_second;
    // One line break shows that the line was complete at that time and that nothing else had been
    // written.
    EXPECT_EQ(std::count(at_one_second.begin(), at_one_second.end(), '\n'), 1) << at_one_second;
    EXPECT_TRUE(later.starts_with(slow_line)) << later;
    EXPECT_EQ(std::count(later.begin(), later.end(), '\n'), 1) << later;
}

TEST_F(QueryTool, ExplainsItselfOnBadArguments)
{
    // No search at all, two kinds of search at once, and two addresses.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{}, {"--lan", "--master"}, {"1.2.3.4", "5.6.7.8"}})
    {
        ProcessResult r = Run(args);
        EXPECT_EQ(r.status, 2);
        // The reason must fit on one line, with the usage right after it.
        EXPECT_TRUE(
            std::regex_search(r.err, std::regex("^pelmy-query: [^\n]+\nUsage: pelmy-query")))
            << r.err;
    }
}

TEST_F(QueryTool, NamesTheArgumentItRefuses)
{
    // Each message ends with the refused text in quotes, just as it was given. Several cases sit
    // at the edge of a rule: port 0 is one below the range, and 02342 is refused for its leading
    // zero although 2342 is in range.
    const struct
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option: '--bogus'"},
        {{"-z", "--lan"}, "unknown option: '-z'"},
        {{"--lan", "--format", "xml"}, "The format must be table, json or ndjson: 'xml'"},
        {{"--lan", "--format"}, "a value must follow: '--format'"},
        {{"--lan", "-timeout"}, "a value must follow: '-timeout'"},
        {{"--lan", "--timeout", "0"},
         "The time-out must be a number of seconds above 0, at most 86400: '0'"},
        {{"--lan", "--timeout=soon"},
         "The time-out must be a number of seconds above 0, at most 86400: 'soon'"},
        {{"--lan", "--timeout", "1e9"},
         "The time-out must be a number of seconds above 0, at most 86400: '1e9'"},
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
        // the rule of the join window and of master lists
        {{"256.1.1.1"}, "Not a valid host name: '256.1.1.1'"},
        {{"123"}, "Not a valid host name: '123'"},
        {{"_srv.example"}, "Not a valid host name: '_srv.example'"},
        {{"127.0.0.1:02342"}, "The port must be a number from 1 to 65535: '127.0.0.1:02342'"},
        {{"224.0.0.1"}, "Not the address of one host: '224.0.0.1'"},
    };
    for (const auto &c : cases)
    {
        ProcessResult r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        // Nothing may come before the message, so the first fault found is the one reported.
        EXPECT_TRUE(r.err.starts_with("pelmy-query: " + c.message + "\nUsage: pelmy-query"))
            << r.err;
        EXPECT_EQ(peers.ServerQueries(), 0);
    }
}

TEST_F(QueryTool, HelpAndVersionGoToStandardOutputWhateverElseIsGiven)
{
    // Help wins wherever it stands: neither --json before it nor --lan after it may start a search
    // or count as an error.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--help"}, {"--json", "--help"}, {"-help", "--lan"}, {"-h"}})
    {
        ProcessResult r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.out.starts_with("Usage: pelmy-query")) << r.out;
        EXPECT_EQ(r.err, "");
    }
    for (const char *option : {"--version", "-version"})
    {
        ProcessResult r = Run({option});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "pelmy-query (Pelmy Gorv 5.8.0)\n");
    }
}

// A description with a line break (the only control character a server's
// texts keep) would otherwise print a row of its own.
TEST_F(QueryTool, ControlCharactersInTextsCannotForgeRows)
{
    ServerBehaviour forger;
    // The text after the line break imitates a table row, with a ping, an address and player
    // counts.
    forger.info.description = "Friday\n   1 10.0.0.1      4/4 forged";
    const std::string address = peers.Address(peers.AddServer(forger));

    ProcessResult table = Run({address});
    ASSERT_EQ(table.status, 0) << table.err;
    // The table puts a question mark in place of the line break, so the forged part stays on the
    // server's own row.
    EXPECT_NE(table.out.find("Friday?   1 10.0.0.1      4/4 forged\n"), std::string::npos)
        << table.out;

    ProcessResult json = Run({"--json", address});
    // JSON needs no such replacement: the escape keeps the break in the text without breaking the
    // line.
    EXPECT_NE(json.out.find("\"Friday\\u000a   1 10.0.0.1      4/4 forged\""), std::string::npos)
        << json.out;
}

} // namespace
