/*
 * Drives the server search engine through its public calls and checks what fake peers on loopback
 * received and what the callback reported. A typical test adds peers, starts an address or master
 * query, then advances a hand-set clock and polls. A poll sends what is due, reads what has
 * arrived and passes answers to Record, which stores them for the assertions. Targets live in the
 * engine, not in the fixture, so every fixture test begins with NET_Query_Init and ends by freeing
 * them.
 */
#include "net_query.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net_test_support.h"
#include "query_test_clock.h"
#include "test_support.h"

namespace
{

struct Answer
{
    std::string address;
    unsigned int ping;
    std::string description;
    int num_players;
    net_protocol_t protocol;
};

// The engine on the real UDP transport, against fake peers on loopback,
// with a clock the test moves.
class QueryEngine : public testing::Test
{
  protected:
    void SetUp() override
    {
        NET_Query_Init();
        DrainSocket();
    }

    void TearDown() override { FreeTargets(); }

    // Static so that it can serve as a plain function callback; the fixture comes back through
    // user_data. The address and description become std::string copies, so the assertions do not
    // rely on the engine's buffers.
    static void Record(net_addr_t *addr, net_querydata_t *data, unsigned int ping_time,
                       void *user_data)
    {
        static_cast<QueryEngine *>(user_data)->answers.push_back(
            {NET_AddrToString(addr), ping_time, data->description, data->num_players,
             data->protocol});
    }

    // One poll at time t, then waits until the peers have handled what it
    // sent. True while the search goes on.
    bool PollAt(int t)
    {
        clock.Set(t);
        const bool busy = NET_Query_Poll(Record, this);
        // Syncing before the clock moves again ties each received query to the time t at which it
        // was sent, which the exact times in the tests depend on.
        EXPECT_TRUE(peers.Sync());
        return busy;
    }

    // Polls every millisecond from now to until; the time the search ended,
    // or -1 when it had not by then.
    int RunUntil(int until)
    {
        // Starts at the current time rather than the next millisecond, so a fresh fixture polls at
        // 0 and the first query goes out there. The end time is included.
        for (int t = clock.Now(); t <= until; ++t)
        {
            if (!PollAt(t))
            {
                return t;
            }
        }
        return -1;
    }

    std::vector<int> QueryTimes(int peer)
    {
        std::vector<int> times;
        for (const Received &r : peers.ReceivedBy(peer))
        {
            times.push_back(r.clock);
        }
        return times;
    }

    query_target_t *TargetOf(int peer)
    {
        net_addr_t *addr = net_sdl_module.ResolveAddress(peers.Address(peer).c_str());
        // Passing false looks the target up without adding one, so asking for a state does not
        // change the target count. Tests pass true to queue a server by hand.
        return GetTargetForAddr(addr, false);
    }

    net_addr_t *StartAddressQuery(int peer)
    {
        peers.Start();
        return NET_StartAddressQuery(peers.Address(peer).c_str());
    }

    void StartMasterQuery(int master)
    {
        peers.Start();
        // The setting is withdrawn when this method returns, so the engine has to take the address
        // during NET_StartMasterQuery and not at a later poll.
        ScopedEnv env("PELMY_MASTER_SERVER", peers.Address(master).c_str());
        // A failed ASSERT in a helper leaves just the helper; the calling test runs on.
        ASSERT_TRUE(NET_StartMasterQuery());
    }

    FakePeers peers;
    // Has to be declared after peers, which it refers to: members are built in this order and
    // destroyed in reverse.
    QueryTestClock clock{peers};
    std::vector<Answer> answers;
};

TEST_F(QueryEngine, ASilentServerGetsThreeQueriesTwoSecondsApartThenGivesUp)
{
    const int server = peers.AddServer({.silent = true});
    ASSERT_NE(StartAddressQuery(server), nullptr);

    // A query times out once it is more than 2000 ms old, so with a poll each millisecond that
    // happens at 2001. Three queries of 2001 ms each end the search at 6003.
    EXPECT_EQ(RunUntil(8000), 6003);
    EXPECT_EQ(QueryTimes(server), (std::vector<int>{0, 2001, 4002}));
    EXPECT_EQ(TargetOf(server)->state, QUERY_TARGET_NO_RESPONSE);
    EXPECT_EQ(TargetOf(server)->query_attempts, 3u);
    EXPECT_TRUE(answers.empty());
}

// A clock a second on at each look: within one poll the time-out check can
// see a query exactly 2 s old and the send after it an older one.
int second_per_look_now = 0;
int SecondPerLook(void)
{
    return second_per_look_now += 1000;
}

TEST_F(QueryEngine, NoFourthQueryWhenTheClockPassesTheTimeOutWithinAPoll)
{
    const int server = peers.AddServer({.silent = true});
    ASSERT_NE(StartAddressQuery(server), nullptr);
    // the fixture's clock puts the real one back when it goes
    const net_query_clock_t jumping = {SecondPerLook, nullptr, nullptr};
    NET_Query_SetClock(&jumping);

    // each poll followed by a look at the next deadline, as the browser does
    int polls = 0;
    // The cap of 100 polls turns a search that does not end into a failed check instead of a hang.
    while (NET_Query_Poll(Record, this) && ++polls < 100)
    {
        NET_Query_NextDeadline();
    }
    EXPECT_LT(polls, 100);
    ASSERT_TRUE(peers.Sync());
    EXPECT_EQ(peers.ReceivedBy(server).size(), 3u);
    EXPECT_EQ(TargetOf(server)->state, QUERY_TARGET_NO_RESPONSE);
}

TEST_F(QueryEngine, AnAnswerIsReportedWithItsDataAndPing)
{
    ServerInfo info;
    info.description = "Friday game";
    info.num_players = 2;
    // the answer, due at 10 ms, waits until the poll at 1234 ms
    const int server = peers.AddServer({.info = info, .delay_ms = 10});
    net_addr_t *addr = StartAddressQuery(server);

    EXPECT_TRUE(PollAt(0));
    clock.MoveTo(1234);
    EXPECT_FALSE(PollAt(1234));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].address, peers.Address(server));
    // The ping runs from sending the query to the poll that reads the answer: 1234 - 0, even
    // though the answer was due at 10 ms.
    EXPECT_EQ(answers[0].ping, 1234u);
    EXPECT_EQ(answers[0].description, "Friday game");
    EXPECT_EQ(answers[0].num_players, 2);
    EXPECT_EQ(answers[0].protocol, NET_PROTOCOL_VELANTRIC_GORV_0);

    // the target keeps copies of the texts
    const query_target_t *target = GetTargetForAddr(addr, false);
    EXPECT_EQ(target->state, QUERY_TARGET_RESPONDED);
    EXPECT_STREQ(target->data.description, "Friday game");
}

TEST_F(QueryEngine, MasterListServersAreQueriedInOrderAtLeast50msApart)
{
    const int master = peers.AddMaster();
    std::vector<std::string> entries;
    std::vector<int> servers;
    for (int i = 0; i < 10; ++i)
    {
        servers.push_back(peers.AddServer());
        entries.push_back(peers.Address(servers.back()));
    }
    peers.SetMasterEntries(master, entries);
    StartMasterQuery(master);

    const int ended = RunUntil(2000);
    // The list arrives just after the query at 0, and the ten servers are then queried at 50, 100
    // and so on up to 500. The last answer may be read in that same poll or in the next one, hence
    // two valid end times. The pings below allow 0 or 1 for the same reason.
    EXPECT_TRUE(ended == 500 || ended == 501) << ended;

    std::vector<Received> to_master = peers.ReceivedBy(master);
    ASSERT_EQ(to_master.size(), 2u);
    EXPECT_EQ(to_master[0].bytes, (Bytes{0, 2}));
    EXPECT_EQ(to_master[1].bytes, (Bytes{0, 11}));
    for (size_t i = 0; i < servers.size(); ++i)
    {
        EXPECT_EQ(QueryTimes(servers[i]), (std::vector<int>{50 * static_cast<int>(i + 1)}));
    }
    ASSERT_EQ(answers.size(), 10u);
    for (size_t i = 0; i < answers.size(); ++i)
    {
        EXPECT_EQ(answers[i].address, entries[i]);
        EXPECT_LE(answers[i].ping, 1u);
    }
}

TEST_F(QueryEngine, RetriesAndFirstQueriesShareThe50msSpacing)
{
    const int servers[] = {peers.AddServer({.silent = true}), peers.AddServer({.silent = true}),
                           peers.AddServer({.silent = true})};
    StartAddressQuery(servers[0]);
    for (int server : {servers[1], servers[2]})
    {
        // Queues the server without starting a search of its own, so it joins the one begun for
        // the first server.
        GetTargetForAddr(net_sdl_module.ResolveAddress(peers.Address(server).c_str()), true);
    }

    // The first queries take the slots 0, 50 and 100, and each retry follows 2001 ms after its own
    // predecessor, which keeps the 50 ms gaps. The third server sends last at 4102 and gives up at
    // 4102 + 2001 = 6103.
    EXPECT_EQ(RunUntil(8000), 6103);
    EXPECT_EQ(QueryTimes(servers[0]), (std::vector<int>{0, 2001, 4002}));
    EXPECT_EQ(QueryTimes(servers[1]), (std::vector<int>{50, 2051, 4052}));
    EXPECT_EQ(QueryTimes(servers[2]), (std::vector<int>{100, 2101, 4102}));
}

TEST_F(QueryEngine, ASearchWithoutTargetsIsOverAtOnce)
{
    EXPECT_FALSE(NET_Query_Poll(Record, this));
}

TEST_F(QueryEngine, TheLoopEndsWhenTheCallbackEndsIt)
{
    const int answering = peers.AddServer();
    const int silent = peers.AddServer({.silent = true});
    StartAddressQuery(answering);
    GetTargetForAddr(net_sdl_module.ResolveAddress(peers.Address(silent).c_str()), true);

    // an exit asked for before the loop does not end the next one
    NET_Query_ExitLoop();
    NET_Query_QueryLoop(NET_Query_ExitCallback, nullptr);
    EXPECT_EQ(TargetOf(answering)->state, QUERY_TARGET_RESPONDED);
    // ended at the answer, not seconds later when the silent one gave up
    EXPECT_NE(TargetOf(silent)->state, QUERY_TARGET_NO_RESPONSE);
}

TEST_F(QueryEngine, ANewSearchLetsGoOfTheOldTargetsAddresses)
{
    const int server = peers.AddServer();
    net_addr_t *addr = StartAddressQuery(server);
    // the target holds the only reference
    EXPECT_EQ(addr->refcount, 1);

    NET_Query_Init();
    EXPECT_EQ(NET_Query_NumTargets(), 0);
    // the record is gone: the same text makes a new one that nobody holds
    EXPECT_EQ(net_sdl_module.ResolveAddress(peers.Address(server).c_str())->refcount, 0);
}

TEST_F(QueryEngine, ADuplicateAnswerIsIgnored)
{
    const int server = peers.AddServer({.copies = 2});
    StartAddressQuery(server);

    const int ended = RunUntil(100);
    EXPECT_TRUE(ended == 0 || ended == 1) << ended;
    // Goes on polling after the search has ended, so that the second copy has time to arrive and
    // be wrongly counted.
    for (int t = ended + 1; t < 10; ++t)
    {
        PollAt(t);
    }
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(QueryEngine, AnAnswerAfterTheTargetGaveUpIsIgnored)
{
    // each answer comes 5 s after its query, once the target gave up
    const int server = peers.AddServer({.delay_ms = 5000});
    StartAddressQuery(server);

    // Polls at the send times alone. The first answer is due at 5000, and a poll between then and
    // 6003 could accept it while the target was still waiting.
    for (int t : {0, 2001, 4002})
    {
        EXPECT_TRUE(PollAt(t));
    }
    EXPECT_FALSE(PollAt(6003));
    // The three answers are due at 5000, 7001 and 9002, so by now even the last one is due and the
    // polls below can meet them all.
    clock.MoveTo(9002);
    for (int t = 9002; t < 9010; ++t)
    {
        PollAt(t);
    }
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(TargetOf(server)->state, QUERY_TARGET_NO_RESPONSE);
}

TEST_F(QueryEngine, ALateAnswerIsTimedFromTheLatestQuery)
{
    const int server = peers.AddServer({.only_nth = 1, .delay_ms = 300});
    StartAddressQuery(server);

    // the first query's answer arrives after the second query went out
    EXPECT_TRUE(PollAt(0));
    EXPECT_TRUE(PollAt(2001));
    EXPECT_FALSE(PollAt(2100));
    ASSERT_EQ(answers.size(), 1u);
    // Counted from the second query: 2100 - 2001 = 99. Timing from the first query would give
    // 2100.
    EXPECT_EQ(answers[0].ping, 99u);
}

TEST_F(QueryEngine, AnAnswerFromAnotherPortIsIgnored)
{
    const int server = peers.AddServer({.from_other_port = true});
    StartAddressQuery(server);

    // The misdirected answers change nothing: the retries and the end time are those of a silent
    // server.
    EXPECT_EQ(RunUntil(8000), 6003);
    EXPECT_EQ(QueryTimes(server).size(), 3u);
    EXPECT_TRUE(answers.empty());
    // a stranger is taken in only while a broadcast is outstanding
    EXPECT_EQ(NET_Query_NumTargets(), 1);
}

TEST_F(QueryEngine, MalformedAnswersAreIgnored)
{
    const Bytes valid = EncodeQueryResponse(ServerInfo{});
    Bytes wrong_type = valid;
    // Changes just the low byte of the type, so the body is still a complete, valid one and the
    // type alone must cause the refusal.
    wrong_type[1] = 15;
    const Bytes replies[] = {
        {},         {0}, {0, 13}, {0, 14}, {0, 14, 'v'}, Bytes(valid.begin(), valid.begin() + 10),
        wrong_type,
    };
    for (const Bytes &reply : replies)
    {
        peers.AddServer({.raw_reply = reply});
    }
    peers.AddServer({.raw_reply = valid});
    peers.Start();
    // Peers are numbered in the order they were added, so 0 to 6 send the bad replies and 7, one
    // past the array, sends the valid one. That last round shows that the polls below are enough
    // for a good answer to get through.
    for (int i = 0; i <= static_cast<int>(std::size(replies)); ++i)
    {
        NET_Query_Init();
        answers.clear();
        NET_StartAddressQuery(peers.Address(i).c_str());
        // Puts the new round's query well beyond the 50 ms spacing after the previous round's.
        clock.Set(clock.Now() + 100);
        PollAt(clock.Now());
        for (int t = 1; t <= 3; ++t)
        {
            PollAt(clock.Now() + 1);
        }
        EXPECT_EQ(answers.size(), i == static_cast<int>(std::size(replies)) ? 1u : 0u)
            << "reply " << i;
    }
}

TEST_F(QueryEngine, AServerOfAnUnknownProtocolIsStillReported)
{
    ServerInfo info;
    info.protocols = {"VELANTRIC_GORV_7", "OTHER"};
    const int server = peers.AddServer({.info = info});
    StartAddressQuery(server);

    RunUntil(100);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].protocol, NET_PROTOCOL_UNKNOWN);
}

TEST_F(QueryEngine, AnUnresponsiveMasterIsReportedOnce)
{
    const int master = peers.AddMaster({.silent = true});
    StartMasterQuery(master);

    testing::internal::CaptureStderr();
    const int ended = RunUntil(8000);
    // Six more polls spread over the next three seconds would show a repeated message if the
    // engine printed one.
    for (int t = ended + 1; t < ended + 3000; t += 500)
    {
        PollAt(t);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ended, 6003);
    EXPECT_EQ(err, "NET_MasterQuery: no response from master server.\n");
    // each master query goes with a hole punch request
    EXPECT_EQ(peers.ReceivedBy(master).size(), 6u);
}

TEST_F(QueryEngine, BadEntriesInAMasterListDoNotStopTheGoodOnes)
{
    const int master = peers.AddMaster();
    const int first = peers.AddServer();
    const int second = peers.AddServer();
    // The good entries stand first and last, so a reader that stopped at a bad one would lose the
    // second server.
    peers.SetMasterEntries(master,
                           {peers.Address(first), "localhost:2342", "0.0.0.0:2342",
                            "255.255.255.255", "224.0.0.1:5000", "127.0.0.1:0", "127.0.0.1:70000",
                            "127.000.0.1", "127.0.0.1:", "1.2.3", "", peers.Address(second)});
    StartMasterQuery(master);

    EXPECT_GT(RunUntil(3000), 0);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].address, peers.Address(first));
    EXPECT_EQ(answers[1].address, peers.Address(second));
    // The master is a target too, beside the two servers; none of the bad entries became one.
    EXPECT_EQ(NET_Query_NumTargets(), 3);
}

TEST_F(QueryEngine, AMalformedMasterAnswerLeavesTheMasterWaiting)
{
    const int master = peers.AddMaster({.raw_reply = Bytes{0, 5, '1', 0}});
    StartMasterQuery(master);

    PollAt(0);
    PollAt(1);
    PollAt(2);
    // Still queried rather than responded, so the master remains open to a proper answer or a
    // retry.
    EXPECT_EQ(TargetOf(master)->state, QUERY_TARGET_QUERIED);
    EXPECT_EQ(NET_Query_NumTargets(), 1);
}

TEST_F(QueryEngine, AMasterListQueuesAtMostTheTargetLimit)
{
    const int master = peers.AddMaster();
    std::vector<std::string> entries;
    // loopback addresses nobody listens on
    for (int i = 0; i < NET_QUERY_MAX_TARGETS + 500; ++i)
    {
        entries.push_back("127.1." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250) +
                          ":9");
    }
    peers.SetMasterEntries(master, entries);
    StartMasterQuery(master);

    for (int t = 0; t < 100; ++t)
    {
        PollAt(t);
    }
    // The master's own target counts towards the limit. With 50 ms between queries, hardly any of
    // the servers have been queried by now, so this measures what was queued.
    EXPECT_EQ(NET_Query_NumTargets(), NET_QUERY_MAX_TARGETS);
    EXPECT_EQ(TargetOf(master)->state, QUERY_TARGET_RESPONDED);
}

TEST_F(QueryEngine, TheMasterServerSettingIsUsed)
{
    const int master = peers.AddMaster();
    StartMasterQuery(master);

    PollAt(0);
    std::vector<Received> got = peers.ReceivedBy(master);
    // One poll sends two packets to the master, and the list query is the first of them.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, NET_MASTER_PACKET_TYPE_QUERY);
}

// A reset engine has no search of an earlier run.
TEST(QueryReset, ForgetsTheSearch)
{
    NET_StartLANQuery();
    // A LAN search holds one target before any poll, which gives the reset something to clear.
    ASSERT_EQ(NET_Query_NumTargets(), 1);

    NET_Query_Reset();
    EXPECT_EQ(NET_Query_NumTargets(), 0);
}

} // namespace
