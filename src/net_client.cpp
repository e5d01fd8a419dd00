/*
 * Keeps one replaceable clock and one network context, and builds the shared time, send and drain
 * helpers on them. The context is made on first request, so a broadcast opens it, while draining
 * leaves it unopened. A wait loop that takes both its time and its sleeps from here runs entirely
 * on the clock that is set.
 */
#include "net_client.h"

#include "i_timer.h"
#include "net_io.h"
#include "net_packet.h"
#include "net_sdl.h"

namespace
{

constexpr net_query_clock_t real_clock = {I_GetTimeMS, I_Sleep, NET_SDL_WaitForPacket};
net_query_clock_t client_clock = real_clock;

net_context_t *client_context = nullptr;

} // namespace

void NET_Client_SetClock(const net_query_clock_t *clock)
{
    const net_query_clock_t given = clock != nullptr ? *clock : real_clock;

    client_clock.now = given.now != nullptr ? given.now : real_clock.now;
    client_clock.sleep = given.sleep != nullptr ? given.sleep : real_clock.sleep;
    client_clock.wait_for_packet =
        given.wait_for_packet != nullptr ? given.wait_for_packet : real_clock.wait_for_packet;
}

const net_query_clock_t *NET_Client_Clock(void)
{
    return &client_clock;
}

unsigned int NET_Client_Now(void)
{
    // Unsigned, so that now minus start stays right across a wrap: from 4294967290 to 10 is 16 ms.
    return static_cast<unsigned int>(client_clock.now());
}

net_context_t *NET_Client_Context(void)
{
    if (client_context == nullptr)
    {
        client_context = NET_NewContext();
        NET_AddModule(client_context, &net_sdl_module);
        net_sdl_module.InitClient();
    }
    return client_context;
}

void NET_Client_DiscardWaiting(void)
{
    net_addr_t *addr;
    net_packet_t *packet;

    // Each receive hands over an address reference and a packet, so both are given back here.
    while (client_context != nullptr && NET_RecvPacket(client_context, &addr, &packet))
    {
        NET_ReleaseAddress(addr);
        NET_FreePacket(packet);
    }
}

net_packet_t *NET_Client_NewMessage(unsigned int type)
{
    net_packet_t *packet = NET_NewPacket(10);

    NET_WriteInt16(packet, type);
    return packet;
}

void NET_Client_SendAndFree(net_addr_t *addr, net_packet_t *packet)
{
    if (addr != nullptr)
    {
        NET_SendPacket(addr, packet);
    }
    else
    {
        NET_SendBroadcast(NET_Client_Context(), packet);
    }
    NET_FreePacket(packet);
}
