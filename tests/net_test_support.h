#ifndef NET_TEST_SUPPORT_H
#define NET_TEST_SUPPORT_H

#include <cstring>

#include "fake_peers.h"
#include "net_io.h"
#include "net_packet.h"
#include "net_sdl.h"

// A new packet holding exactly these bytes, cursor at 0.
inline net_packet_t *PacketOf(const Bytes &bytes)
{
    net_packet_t *packet = NET_NewPacket(static_cast<int>(bytes.size()));
    if (!bytes.empty())
    {
        memcpy(packet->data, bytes.data(), bytes.size());
    }
    packet->len = bytes.size();
    return packet;
}

// The valid bytes of a packet.
inline Bytes PacketBytes(const net_packet_t *packet)
{
    return Bytes(packet->data, packet->data + packet->len);
}

// Throws away whatever an earlier test left waiting on the UDP socket.
inline void DrainSocket()
{
    net_addr_t *addr;
    net_packet_t *packet;
    while (net_sdl_module.RecvPacket(&addr, &packet))
    {
        NET_FreePacket(packet);
        NET_ReferenceAddress(addr);
        NET_ReleaseAddress(addr);
    }
}

#endif
