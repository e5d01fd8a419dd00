#ifndef FUZZ_PACKET_H
#define FUZZ_PACKET_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net_packet.h"

// A packet holding exactly the fuzzer's bytes, so that a read past the end
// lands outside the allocation.
inline net_packet_t *FuzzPacket(const uint8_t *data, size_t size)
{
    net_packet_t *packet = NET_NewPacket(static_cast<int>(size));
    if (size > 0)
    {
        memcpy(packet->data, data, size);
    }
    packet->len = size;
    return packet;
}

#endif
