// Query data as a server's answer carries it.

#include <cstdlib>
#include <cstring>

#include "fuzz_packet.h"
#include "net_structrw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    net_packet_t *packet = FuzzPacket(data, size);
    net_querydata_t query;

    if (NET_ReadQueryData(packet, &query))
    {
        // the texts lie inside the packet and are terminated there
        const char *end = reinterpret_cast<const char *>(packet->data + packet->len);
        if (query.version + strlen(query.version) >= end ||
            query.description + strlen(query.description) >= end || packet->pos > packet->len)
        {
            abort();
        }
    }
    NET_FreePacket(packet);
    return 0;
}
