// The server list of a master query response.

#include <cstdlib>
#include <string>

#include <arpa/inet.h>

#include "fuzz_packet.h"
#include "net_master.h"

namespace
{

// Every entry taken must be a plain IPv4 address with a usable port.
void CheckEntry(const char *entry, void *)
{
    const std::string text = entry;
    const size_t colon = text.find(':');
    in_addr host;

    if (inet_pton(AF_INET, text.substr(0, colon).c_str(), &host) != 1)
    {
        abort();
    }
    if (colon != std::string::npos)
    {
        const std::string port = text.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) < 1 ||
            std::stoi(port) > 65535)
        {
            abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    net_packet_t *packet = FuzzPacket(data, size);

    NET_Query_ReadMasterList(packet, CheckEntry, nullptr);
    NET_FreePacket(packet);
    return 0;
}
