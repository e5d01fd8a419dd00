/*
 * Checks how a network context shares work among its transport modules, using two fake modules in
 * place of real sockets. Each fake resolve, send and receive appends a line to one shared log, so
 * a test can compare both which module was asked and in what order. The fixture clears that log,
 * the free counter and both addresses before each of its tests, then adds A before B. The last
 * test builds its own context to reach the module limit.
 */
#include "net_io.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_misc.h"
#include "net_packet.h"
#include "test_support.h"

namespace
{

// Two transports that log what the context asks of them. Module A resolves
// only "a", B everything; only B has a packet waiting.
std::vector<std::string> calls;
// Static storage: the modules hand out pointers to these two, so nothing may really free them.
net_addr_t addr_a, addr_b;
int freed = 0;

net_addr_t *Resolve(const char *text, char module, net_addr_t *result)
{
    // Logged before the result is known, so a refusal by A also leaves an entry.
    calls.push_back(std::string(1, module) + " resolve " + text);
    return result;
}

void Send(net_addr_t *addr, char module)
{
    // The broadcast address is recognised by its pointer, not by its contents.
    calls.push_back(std::string(1, module) +
                    (addr == &net_broadcast_addr ? " broadcast" : " send"));
}

boolean InitA()
{
    return true;
}
void SendA(net_addr_t *addr, net_packet_t *)
{
    Send(addr, 'A');
}
// Returns false with both outputs untouched, which makes the context go on to B.
boolean RecvA(net_addr_t **, net_packet_t **)
{
    calls.push_back("A recv");
    return false;
}
void AddrToStringA(net_addr_t *, char *buffer, int len)
{
    // Far longer than the text buffer, so the copy has to be cut to len.
    M_StringCopy(buffer, std::string(200, 'x').c_str(), len);
}
void FreeA(net_addr_t *)
{
    // Only counts; both modules use this function, so the total covers either address.
    ++freed;
}
net_addr_t *ResolveA(const char *text)
{
    return Resolve(text, 'A', std::string(text) == "a" ? &addr_a : nullptr);
}

void SendB(net_addr_t *addr, net_packet_t *)
{
    Send(addr, 'B');
}
boolean RecvB(net_addr_t **addr, net_packet_t **packet)
{
    calls.push_back("B recv");
    *addr = &addr_b;
    *packet = NET_NewPacket(1);
    return true;
}
void AddrToStringB(net_addr_t *, char *buffer, int len)
{
    M_StringCopy(buffer, "b", len);
}
net_addr_t *ResolveB(const char *text)
{
    return Resolve(text, 'B', &addr_b);
}

net_module_t module_a = {
    .InitClient = InitA,
    .InitServer = InitA,
    .SendPacket = SendA,
    .RecvPacket = RecvA,
    .AddrToString = AddrToStringA,
    .FreeAddress = FreeA,
    .ResolveAddress = ResolveA,
};
net_module_t module_b = {
    .InitClient = InitA,
    .InitServer = InitA,
    .SendPacket = SendB,
    .RecvPacket = RecvB,
    .AddrToString = AddrToStringB,
    .FreeAddress = FreeA,
    .ResolveAddress = ResolveB,
};

class NetContext : public testing::Test
{
  protected:
    void SetUp() override
    {
        calls.clear();
        freed = 0;
        // The module pointer routes sends and releases; the count starts at 0, so one reference
        // reads as 1.
        addr_a = {&module_a, 0, nullptr};
        addr_b = {&module_b, 0, nullptr};
        context = NET_NewContext();
        NET_AddModule(context, &module_a);
        NET_AddModule(context, &module_b);
    }

    net_context_t *context;
};

TEST_F(NetContext, ResolveAsksInOrderAndAddsOneReference)
{
    EXPECT_EQ(NET_ResolveAddress(context, "a"), &addr_a);
    EXPECT_EQ(NET_ResolveAddress(context, "z"), &addr_b);
    // B is missing for "a" because A's answer ended the search.
    EXPECT_EQ(calls, (std::vector<std::string>{"A resolve a", "A resolve z", "B resolve z"}));
    EXPECT_EQ(addr_a.refcount, 1);
    EXPECT_EQ(addr_b.refcount, 1);
}

TEST_F(NetContext, SendsGoToTheAddressesModuleAndBroadcastsToEvery)
{
    net_packet_t *packet = NET_NewPacket(0);

    NET_SendPacket(&addr_b, packet);
    NET_SendBroadcast(context, packet);
    EXPECT_EQ(calls, (std::vector<std::string>{"B send", "A broadcast", "B broadcast"}));
    // Neither fake send frees the packet, so it serves both calls and is freed once here.
    NET_FreePacket(packet);
}

TEST_F(NetContext, ReceiveTakesTheFirstPacketWithAReference)
{
    net_addr_t *from;
    net_packet_t *packet;

    ASSERT_TRUE(NET_RecvPacket(context, &from, &packet));
    EXPECT_EQ(from, &addr_b);
    EXPECT_EQ(addr_b.refcount, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A recv", "B recv"}));
    NET_FreePacket(packet);
}

TEST_F(NetContext, ReleaseFreesAtZeroAndIgnoresNull)
{
    NET_ReferenceAddress(&addr_a);
    NET_ReferenceAddress(&addr_a);
    NET_ReleaseAddress(&addr_a);
    EXPECT_EQ(freed, 0);
    // The count goes 2, 1, 0, and only this last step frees.
    NET_ReleaseAddress(&addr_a);
    EXPECT_EQ(freed, 1);
    NET_ReferenceAddress(nullptr);
    NET_ReleaseAddress(nullptr);
    EXPECT_EQ(freed, 1);
}

TEST_F(NetContext, AddressTextFitsIn127BytesWithItsTerminator)
{
    EXPECT_EQ(std::string(NET_AddrToString(&addr_a)), std::string(126, 'x'));
    EXPECT_STREQ(NET_AddrToString(&addr_b), "b");
}

TEST(NetContextDeathTest, SeventeenthModuleStopsTheProgram)
{
    ScopedArgs args({"setup", "-nogui"});
    net_context_t *context = NET_NewContext();
    for (int i = 0; i < NET_MAX_MODULES; ++i)
    {
        // Adding the same module again still takes a slot, so one fake fills all 16.
        NET_AddModule(context, &module_a);
    }
    EXPECT_EQ(context->num_modules, 16);
    // The exit happens in a child process, so the test program itself carries on.
    EXPECT_EXIT(NET_AddModule(context, &module_a), testing::ExitedWithCode(255),
                "^NET_AddModule: No more modules for context\n");
}

} // namespace
