/*
 * Drives net_sdl_module, the datagram transport, from address text to bytes on a real socket.
 * ResolveAddress turns text into a net_addr_t record kept in a table, NET_ReferenceAddress and
 * NET_ReleaseAddress decide how long it stays there, and SendPacket and RecvPacket name their peer
 * by such a record. The table and the socket belong to the process and outlive a test, so tests
 * that need a fresh socket run in a child process. FakePeers plays the other side, and its Sync
 * comes before a look at what it received.
 */
#include "net_sdl.h"

#include <chrono>

#include <regex>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "fake_peers.h"
#include "net_io.h"
#include "net_packet.h"
#include "net_test_support.h"
#include "test_support.h"

namespace
{

std::string Text(net_addr_t *addr)
{
    char buffer[64];
    net_sdl_module.AddrToString(addr, buffer, sizeof(buffer));
    return buffer;
}

// A packet holding just the 16-bit type. The caller frees it with NET_FreePacket, also after
// sending it, as SendPacket leaves the packet with its caller.
net_packet_t *Query()
{
    net_packet_t *packet = NET_NewPacket(0);
    NET_WriteInt16(packet, NET_PACKET_TYPE_QUERY);
    return packet;
}

TEST(NetSdlAddress, TextFormsShowThePortUnless2342)
{
    const struct
    {
        const char *text;
        const char *printed;
    } cases[] = {
        {"192.168.0.5", "192.168.0.5"},
        {"192.168.0.5:2343", "192.168.0.5:2343"},
        {"192.168.0.5:2342", "192.168.0.5"},
        {"10.0.0.255:1", "10.0.0.255:1"},
    };
    for (const auto &c : cases)
    {
        net_addr_t *addr = net_sdl_module.ResolveAddress(c.text);
        ASSERT_NE(addr, nullptr) << c.text;
        EXPECT_EQ(Text(addr), c.printed);
        // Resolving takes no reference: the count stays 0 until a caller that keeps the record
        // calls NET_ReferenceAddress.
        EXPECT_EQ(addr->refcount, 0);
        EXPECT_EQ(addr->module, &net_sdl_module);
    }
}

// One rule for every place that takes a server address: typed into the
// join window, a favourite, an entry of a master's list, pelmy-query's
// argument. Numeric addresses are the ones that need no name looked up.
TEST(NetSdlAddress, OneRuleDecidesWhatAServerAddressIs)
{
    const struct
    {
        const char *text;
        net_addr_problem_t problem;
        bool numeric;
    } cases[] = {
        {"127.0.0.1", NET_ADDR_OK, true},
        {"127.0.0.1:65535", NET_ADDR_OK, true},
        {"10.0.0.0:1", NET_ADDR_OK, true},
        {"game-host-1.example", NET_ADDR_OK, false},
        {"localhost:2343", NET_ADDR_OK, false},
        {"1.2.3.4a", NET_ADDR_OK, false},
        {"127.0.0.1:99999", NET_ADDR_BAD_PORT, false},
        {"127.0.0.1:0", NET_ADDR_BAD_PORT, false},
        {"127.0.0.1:+80", NET_ADDR_BAD_PORT, false},
        {"127.0.0.1:02342", NET_ADDR_BAD_PORT, false},
        {"127.0.0.1:", NET_ADDR_BAD_PORT, false},
        {"fe80::1", NET_ADDR_IPV6, false},
        {"[::1]", NET_ADDR_IPV6, false},
        {"a b", NET_ADDR_SPACE, false},
        {"host\"", NET_ADDR_QUOTE, false},
        {"host\n", NET_ADDR_CONTROL, false},
        {"", NET_ADDR_NO_HOST, false},
        {":2342", NET_ADDR_NO_HOST, false},
        {".host", NET_ADDR_BAD_HOST, false},
        {"a.", NET_ADDR_BAD_HOST, false},
        {"-iwad", NET_ADDR_BAD_HOST, false},
        {"_srv.example", NET_ADDR_BAD_HOST, false},
        {"h\xc3\xa9", NET_ADDR_BAD_HOST, false},
        {"123", NET_ADDR_BAD_HOST, false},
        {"256.1.1.1", NET_ADDR_BAD_HOST, false},
        {"010.0.0.1", NET_ADDR_BAD_HOST, false},
        {"1.2.3.4.5", NET_ADDR_BAD_HOST, false},
        {"0.0.0.0", NET_ADDR_NOT_ONE_HOST, true},
        {"255.255.255.255:2342", NET_ADDR_NOT_ONE_HOST, true},
        {"239.255.255.250", NET_ADDR_NOT_ONE_HOST, true},
    };
    for (const auto &c : cases)
    {
        // Starts as the opposite of the expected value, so a check that leaves it unset fails the
        // comparison below.
        bool numeric = !c.numeric;
        EXPECT_EQ(NET_SDL_CheckAddress(c.text, &numeric), c.problem) << c.text;
        if (c.problem == NET_ADDR_OK)
        {
            EXPECT_EQ(numeric, c.numeric) << c.text;
        }
    }
}

// Each problem in both of its wordings: a sentence of its own
// (pelmy-query), and the end of one that begins with the address (the join
// window).
TEST(NetSdlAddress, EachProblemHasItsSentenceAndItsWordsAfterTheAddress)
{
    // A space, a quote and a control character share one sentence but differ in the words after
    // the address. A missing host and a bad one are the other way round: two sentences, one
    // ending.
    const struct
    {
        const char *text;
        const char *sentence;      // null: sound
        const char *after_address; // null: sound
    } cases[] = {
        {"127.0.0.1", nullptr, nullptr},
        {"192.168.0.5:2343", nullptr, nullptr},
        {"games-1.example.org:2342", nullptr, nullptr},
        {"127.0.0.1:0", "The port must be a number from 1 to 65535",
         "needs a port from 1 to 65535 after the colon"},
        {"192.168.0.5:", "The port must be a number from 1 to 65535",
         "needs a port from 1 to 65535 after the colon"},
        {"[::1]", "IPv6 addresses are not supported",
         "is an IPv6 address, which cannot be reached"},
        {"a b", "An address cannot hold spaces, quotes or control characters", "holds a space"},
        {"host\"", "An address cannot hold spaces, quotes or control characters", "holds a quote"},
        {"host\n", "An address cannot hold spaces, quotes or control characters",
         "holds a control character"},
        {"host\x7f", "An address cannot hold spaces, quotes or control characters",
         "holds a control character"},
        {"", "No host given", "is neither a host name nor a numeric address"},
        {":2342", "No host given", "is neither a host name nor a numeric address"},
        {"_srv.example", "Not a valid host name", "is neither a host name nor a numeric address"},
        {"010.0.0.1", "Not a valid host name", "is neither a host name nor a numeric address"},
        {"224.0.0.1", "Not the address of one host", "names no single server"},
        {"255.255.255.255:65535", "Not the address of one host", "names no single server"},
    };
    for (const auto &c : cases)
    {
        // EXPECT_STREQ takes null pointers: two nulls are equal, and a null differs from any text,
        // the empty one included.
        EXPECT_STREQ(NET_SDL_AddressProblem(c.text), c.sentence) << c.text;
        EXPECT_STREQ(NET_SDL_AddressFault(c.text), c.after_address) << c.text;
    }
}

TEST(NetSdlAddress, TheTextIsBoundedByTheBuffer)
{
    char buffer[8];
    net_sdl_module.AddrToString(net_sdl_module.ResolveAddress("192.168.100.200:4000"), buffer,
                                sizeof(buffer));
    EXPECT_STREQ(buffer, "192.168");
}

TEST(NetSdlAddress, OneRecordPerHostAndPortThroughTableGrowth)
{
    // The pointers are kept to be compared in the second loop, so a growing table must not move or
    // replace a record.
    std::vector<net_addr_t *> records;
    for (int i = 0; i < 40; ++i)
    {
        records.push_back(
            net_sdl_module.ResolveAddress(("10.1.2.3:" + std::to_string(1000 + i)).c_str()));
        NET_ReferenceAddress(records.back());
    }
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ(net_sdl_module.ResolveAddress(("10.1.2.3:" + std::to_string(1000 + i)).c_str()),
                  records[static_cast<size_t>(i)]);
    }
    // Port 1000 again but on another host: the record is chosen by host and port together.
    EXPECT_NE(records[0], net_sdl_module.ResolveAddress("10.1.2.4:1000"));
    for (net_addr_t *addr : records)
    {
        NET_ReleaseAddress(addr);
    }
}

TEST(NetSdlAddress, ReleasedRecordsLeaveTheTable)
{
    net_addr_t *addr = net_sdl_module.ResolveAddress("10.9.9.9:77");
    // Resolving left the count at 0, so this pair takes it to 1 and back to 0, and the release
    // drops the record from the table.
    NET_ReferenceAddress(addr);
    NET_ReleaseAddress(addr);

    // a stale slot would be read here (and caught by the sanitizer)
    net_addr_t *again = net_sdl_module.ResolveAddress("10.9.9.9:77");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->refcount, 0);
    EXPECT_EQ(Text(again), "10.9.9.9:77");
}

TEST(NetSdlAddressDeathTest, FreeingAnUnknownRecordStopsTheProgram)
{
    ScopedArgs args({"setup", "-nogui"});
    // Names the right module but was not handed out by ResolveAddress, so the table holds no slot
    // for it. FreeAddress ends the program instead of returning, hence the child process of
    // EXPECT_EXIT.
    net_addr_t stranger = {&net_sdl_module, 0, nullptr};
    EXPECT_EXIT(net_sdl_module.FreeAddress(&stranger), testing::ExitedWithCode(255),
                "^NET_SDL_FreeAddress: Attempted to remove an unused address!\n");
}

// Gives each test one server peer and a client socket. The socket stays open from test to test,
// and ASecondInitialisationKeepsTheSocket leaves replies unread, so DrainSocket runs before
// anything is sent. The reference on server_addr keeps its record alive, so a test can compare the
// sender of a reply with it by pointer.
class NetSdlTransport : public testing::Test
{
  protected:
    void SetUp() override
    {
        server = peers.AddServer();
        peers.Start();
        ASSERT_TRUE(net_sdl_module.InitClient());
        DrainSocket();
        server_addr = net_sdl_module.ResolveAddress(peers.Address(server).c_str());
        NET_ReferenceAddress(server_addr);
    }
    // The test that releases the record itself sets server_addr to null, so the reference is not
    // given back twice.
    void TearDown() override { NET_ReleaseAddress(server_addr); }

    // The answer to what was sent: on the socket once the peers caught up.
    bool Receive(net_addr_t **from, net_packet_t **packet)
    {
        return peers.Sync() && net_sdl_module.RecvPacket(from, packet);
    }

    FakePeers peers;
    int server;
    net_addr_t *server_addr;
};

TEST_F(NetSdlTransport, SendsAndReceivesWholeDatagrams)
{
    net_packet_t *query = Query();
    net_sdl_module.SendPacket(server_addr, query);
    NET_FreePacket(query);

    net_addr_t *from;
    net_packet_t *reply;
    ASSERT_TRUE(Receive(&from, &reply));
    // The same pointer, not just an equal address: RecvPacket finds the record that already stands
    // for the sender.
    EXPECT_EQ(from, server_addr);
    EXPECT_EQ(PacketBytes(reply), EncodeQueryResponse(ServerInfo{}));
    EXPECT_EQ(reply->pos, 0u);
    NET_FreePacket(reply);

    ASSERT_TRUE(peers.Sync());
    const std::vector<Received> got = peers.ReceivedBy(server);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, (Bytes{0, 13}));
}

TEST_F(NetSdlTransport, AWaitEndsWithADatagramOrItsTimeOut)
{
    // Taken before the first wait, so the 4000 ms limit below covers both waits: about 30 ms for
    // the first and the time to the answer for the second, against a time-out of 5000.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(NET_SDL_WaitForPacket(30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));

    net_packet_t *query = Query();
    net_sdl_module.SendPacket(server_addr, query);
    NET_FreePacket(query);
    // the answer ends a long wait early, and is still there to be received
    EXPECT_TRUE(NET_SDL_WaitForPacket(5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4000));
    net_addr_t *from;
    net_packet_t *reply;
    ASSERT_TRUE(net_sdl_module.RecvPacket(&from, &reply));
    NET_FreePacket(reply);
    EXPECT_FALSE(NET_SDL_WaitForPacket(0));
}

TEST_F(NetSdlTransport, TheSocketsDescriptorIsReadableWhileADatagramWaits)
{
    const int fd = NET_SDL_SocketFd();
    ASSERT_GE(fd, 0);
    // With a time-out of 0, poll reports the state at this moment. NET_SDL_WaitForPacket leaves
    // the datagram in place, so poll still sees it afterwards; RecvPacket takes it, and the count
    // goes back to 0.
    pollfd socket = {fd, POLLIN, 0};
    EXPECT_EQ(poll(&socket, 1, 0), 0);

    net_packet_t *query = Query();
    net_sdl_module.SendPacket(server_addr, query);
    NET_FreePacket(query);
    ASSERT_TRUE(NET_SDL_WaitForPacket(5000));
    EXPECT_EQ(poll(&socket, 1, 0), 1);
    net_addr_t *from;
    net_packet_t *reply;
    ASSERT_TRUE(net_sdl_module.RecvPacket(&from, &reply));
    NET_FreePacket(reply);
    EXPECT_EQ(poll(&socket, 1, 0), 0);
}

TEST_F(NetSdlTransport, ASecondInitialisationKeepsTheSocket)
{
    net_packet_t *query = Query();
    net_sdl_module.SendPacket(server_addr, query);
    // Had this opened a new socket, it would be a server's on DEFAULT_PORT, and the second query
    // would leave from another port than the first.
    EXPECT_TRUE(net_sdl_module.InitServer());
    EXPECT_TRUE(net_sdl_module.InitClient());
    net_sdl_module.SendPacket(server_addr, query);
    NET_FreePacket(query);

    ASSERT_TRUE(peers.Sync());
    const std::vector<Received> got = peers.ReceivedBy(server);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].from_port, got[1].from_port);
    EXPECT_NE(got[0].from_port, DEFAULT_PORT);
}

TEST_F(NetSdlTransport, ADatagramFromAReleasedSenderMakesANewRecord)
{
    net_packet_t *query = Query();
    net_sdl_module.SendPacket(server_addr, query);
    NET_FreePacket(query);
    ASSERT_TRUE(peers.Sync());
    NET_ReleaseAddress(server_addr);
    server_addr = nullptr;

    // the reply comes from a sender no record stands for any more; a stale
    // slot would be read here (and caught by the sanitizer)
    net_addr_t *from;
    net_packet_t *reply;
    ASSERT_TRUE(Receive(&from, &reply));
    NET_FreePacket(reply);
    EXPECT_EQ(from->refcount, 0);
    EXPECT_EQ(Text(from), peers.Address(server));
}

TEST(NetSdlDeathTest, PortOptionSetsTheDefaultPort)
{
    // The threadsafe style runs the test program again for the child. A plain fork would inherit a
    // module that earlier tests have initialised, and InitClient would keep its socket.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is matched against stderr, so the address is printed there. The text holds no
    // port and takes 5000 from -port; 5000 is printed because it is not 2342.
    EXPECT_EXIT(
        {
            ScopedArgs args({"setup", "-nogui", "-port", "5000"});
            net_sdl_module.InitClient();
            net_addr_t *addr = net_sdl_module.ResolveAddress("127.0.0.1");
            fprintf(stderr, "%s", Text(addr).c_str());
            exit(0);
        },
        testing::ExitedWithCode(0), "^127.0.0.1:5000$");
}

TEST(NetSdlDeathTest, AClientWithoutASocketStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The soft limit of 0 makes opening the socket fail. The hard limit stays as it was, which
    // lets the exit handler raise the soft one again. The limit is static because a handler given
    // to atexit cannot capture locals.
    EXPECT_EXIT(
        {
            ScopedArgs args({"setup", "-nogui"});
            // no file descriptor left for the socket; given back on the way
            // out, where the sanitizers need some
            static rlimit limit;
            getrlimit(RLIMIT_NOFILE, &limit);
            atexit([] { setrlimit(RLIMIT_NOFILE, &limit); });
            rlimit none = limit;
            none.rlim_cur = 0;
            setrlimit(RLIMIT_NOFILE, &none);
            net_sdl_module.InitClient();
            exit(0);
        },
        testing::ExitedWithCode(255), "^NET_SDL_InitClient: Unable to open a socket!\n");
}

TEST(NetSdlDeathTest, ServerThatCannotBindStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The peer holds its port without being started, and that is enough to make the bind fail.
    FakePeers peers;
    const std::string port = std::to_string(peers.Port(peers.AddServer()));
    EXPECT_EXIT(
        {
            ScopedArgs args({"setup", "-nogui", "-port", port});
            net_sdl_module.InitServer();
        },
        // the re-run child has a peer (and port) of its own
        testing::ExitedWithCode(255), "^NET_SDL_InitServer: Unable to bind to port [0-9]+\n");
}

TEST(NetSdl, ASendThatFailsIsReportedAndLost)
{
    ASSERT_TRUE(net_sdl_module.InitClient());
    // Port 0 cannot be sent to. ResolveAddress takes the text although NET_SDL_CheckAddress
    // refuses it, so the failure comes in the send itself.
    net_addr_t *nowhere = net_sdl_module.ResolveAddress("127.0.0.1:0");
    net_packet_t *query = Query();
    testing::internal::CaptureStderr();
    net_sdl_module.SendPacket(nowhere, query);
    EXPECT_TRUE(
        std::regex_search(testing::internal::GetCapturedStderr(),
                          std::regex("^NET_SDL_SendPacket: Error transmitting packet: .*\n$")));
    NET_FreePacket(query);
}

} // namespace
