#include "net_client.h"

#include <gtest/gtest.h>

#include "i_timer.h"
#include "net_test_support.h"
#include "query_test_clock.h"

namespace
{

int FixedNow()
{
    return 1234;
}

// A clock given in part keeps the real waits for what it leaves out, and a
// null clock puts the real one back whole.
TEST(NetClientClock, MembersLeftOutStayReal)
{
    const net_query_clock_t partial = {FixedNow, nullptr, nullptr};

    NET_Client_SetClock(&partial);
    EXPECT_EQ(NET_Client_Now(), 1234u);
    EXPECT_EQ(NET_Client_Clock()->sleep, I_Sleep);
    EXPECT_EQ(NET_Client_Clock()->wait_for_packet, NET_SDL_WaitForPacket);

    NET_Client_SetClock(nullptr);
    EXPECT_EQ(NET_Client_Clock()->now, I_GetTimeMS);
}

TEST(NetClientContext, IsOpenedOnceWithTheUdpTransport)
{
    net_context_t *context = NET_Client_Context();

    EXPECT_EQ(NET_Client_Context(), context);
    ASSERT_EQ(context->num_modules, 1);
    EXPECT_EQ(context->modules[0], &net_sdl_module);
    EXPECT_GE(NET_SDL_SocketFd(), 0);
}

TEST(NetClientMessage, HoldsOnlyItsTypeMostSignificantByteFirst)
{
    net_packet_t *packet = NET_Client_NewMessage(0x0102);

    EXPECT_EQ(PacketBytes(packet), (Bytes{0x01, 0x02}));
    NET_FreePacket(packet);
}

// What a server sent to the socket before is gone after a discard, so that
// a search that follows does not take it for its own.
TEST(NetClientContext, DiscardingDropsWhatIsWaiting)
{
    FakePeers peers;
    QueryTestClock clock{peers};
    const int server = peers.AddServer();
    peers.Start();
    net_context_t *context = NET_Client_Context();
    DrainSocket();

    net_addr_t *server_addr = NET_ResolveAddress(context, peers.Address(server).c_str());
    NET_Client_SendAndFree(server_addr, NET_Client_NewMessage(NET_PACKET_TYPE_QUERY));
    NET_ReleaseAddress(server_addr);
    ASSERT_TRUE(peers.Sync());
    // the answer is on the socket: loopback delivers as it sends
    ASSERT_TRUE(NET_SDL_WaitForPacket(0));

    NET_Client_DiscardWaiting();
    net_addr_t *addr;
    net_packet_t *packet;
    EXPECT_FALSE(NET_RecvPacket(context, &addr, &packet));
}

} // namespace
