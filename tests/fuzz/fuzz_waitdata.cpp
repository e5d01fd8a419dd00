// The lobby state a waiting server reports.

#include <cstdlib>
#include <cstring>

#include "fuzz_packet.h"
#include "net_structrw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    net_packet_t *packet = FuzzPacket(data, size);
    net_waitdata_t wait;

    if (NET_ReadWaitData(packet, &wait))
    {
        // The count comes from the packet, so it is capped at NET_MAXPLAYERS to keep the loop
        // inside the arrays.
        const int players = wait.num_players < NET_MAXPLAYERS ? wait.num_players : NET_MAXPLAYERS;
        for (int i = 0; i < players; ++i)
        {
            // strnlen returns MAXPLAYERNAME when a field has no terminator; the abort makes the
            // fuzzer report that input.
            if (strnlen(wait.player_names[i], MAXPLAYERNAME) >= MAXPLAYERNAME ||
                strnlen(wait.player_addrs[i], MAXPLAYERNAME) >= MAXPLAYERNAME)
            {
                abort();
            }
        }
    }
    NET_FreePacket(packet);
    return 0;
}
