// The settings of a game about to start.

#include <cstdlib>

#include "fuzz_packet.h"
#include "net_structrw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    net_packet_t *packet = FuzzPacket(data, size);
    net_gamesettings_t settings;

    // A successful read must leave num_players between 0 and NET_MAXPLAYERS, both included; after
    // a failed read settings is not looked at.
    if (NET_ReadSettings(packet, &settings) &&
        (settings.num_players < 0 || settings.num_players > NET_MAXPLAYERS))
    {
        abort();
    }
    NET_FreePacket(packet);
    return 0;
}
