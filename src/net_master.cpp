/*
 * Exchanges messages with the master server, either blocking for the answer or leaving it to be
 * handled later. NET_Master_Ask resolves the address, sends the request and waits in
 * BlockForPacket for up to five seconds. Registration is split instead: one function sends,
 * another records the answer in two flags, and those are polled separately and cleared by the
 * reset.
 */
#include "net_master.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "i_system.h"
#include "net_client.h"
#include "net_io.h"
#include "net_packet.h"
#include "net_sdl.h"

namespace
{

constexpr unsigned int MASTER_REPLY_TIMEOUT_MS = 5000;

bool registered_with_master = false;
bool got_master_response = false;

// Waits up to timeout ms for a packet of the given master type from addr;
// the caller reads on after the type and frees it. Others are dropped.
net_packet_t *BlockForPacket(net_addr_t *addr, unsigned int packet_type, unsigned int timeout)
{
    net_context_t *context = NET_Client_Context();
    const unsigned int start_time = NET_Client_Now();

    // The time is checked before each receive, so a stream of unwanted packets cannot prolong the
    // wait indefinitely.
    while (NET_Client_Now() - start_time < timeout)
    {
        net_addr_t *packet_src;
        net_packet_t *packet;

        if (!NET_RecvPacket(context, &packet_src, &packet))
        {
            NET_Client_Clock()->sleep(20);
            continue;
        }
        unsigned int read_type;
        // Pointers can be compared because a transport keeps at most one record per remote end.
        // Reading the type also moves the cursor, so the caller finds the message body next.
        const bool wanted =
            packet_src == addr && NET_ReadInt16(packet, &read_type) && read_type == packet_type;
        NET_ReleaseAddress(packet_src);
        if (wanted)
        {
            return packet;
        }
        NET_FreePacket(packet);
    }
    return nullptr;
}

} // namespace

const char *NET_Query_MasterServerText(void)
{
    static std::string text;
    const char *host = getenv("PELMY_MASTER_SERVER");

    // An empty variable counts as unset. A host without a colon gets the default port: "localhost"
    // becomes "localhost:2342". The result points into the static string, so the next call may
    // invalidate it.
    text = host != nullptr && host[0] != '\0' ? host : MASTER_SERVER_HOST;
    if (text.find(':') == std::string::npos)
    {
        text += ':';
        text += std::to_string(DEFAULT_PORT);
    }
    return text.c_str();
}

net_addr_t *NET_Query_ResolveMaster(net_context_t *context)
{
    const char *master_text = NET_Query_MasterServerText();
    net_addr_t *addr = NET_ResolveAddress(context, master_text);

    if (addr == nullptr)
    {
        fprintf(stderr, "%sWarning: Failed to resolve address for master server: %s\n",
                I_MessagePrefix(), master_text);
    }
    return addr;
}

void NET_Query_ReadMasterList(net_packet_t *packet, void (*func)(const char *entry, void *user),
                              void *user)
{
    while (packet->pos < packet->len)
    {
        const char *entry = NET_ReadString(packet);
        // An unreadable string ends the list, but entries already passed to func stand; a readable
        // one that is not a numeric address is merely skipped.
        if (entry == nullptr)
        {
            return;
        }
        if (NET_SDL_IsNumericAddress(entry))
        {
            func(entry, user);
        }
    }
}

void NET_Query_AddToMaster(net_addr_t *master_addr)
{
    NET_Client_SendAndFree(master_addr, NET_Client_NewMessage(NET_MASTER_PACKET_TYPE_ADD));
}

void NET_Query_AddResponse(net_packet_t *packet)
{
    unsigned int result;

    if (!NET_ReadInt16(packet, &result))
    {
        return;
    }
    if (result != 0)
    {
        // only the first success is worth saying
        if (!registered_with_master)
        {
            printf("Registered with master server at %s\n", NET_Query_MasterServerText());
            registered_with_master = true;
        }
    }
    else
    {
        printf("Failed to register with master server at %s\n", NET_Query_MasterServerText());
    }
    // Set for a refusal too, so that an answer can be told from none. A message too short to hold
    // a result has returned earlier and leaves both flags alone.
    got_master_response = true;
}

boolean NET_Query_CheckAddedToMaster(boolean *result)
{
    if (!got_master_response)
    {
        return false;
    }
    *result = registered_with_master;
    return true;
}

void NET_RequestHolePunch(net_context_t *context, net_addr_t *addr)
{
    net_addr_t *master_addr = NET_Query_ResolveMaster(context);

    if (master_addr == nullptr)
    {
        return;
    }
    net_packet_t *packet = NET_Client_NewMessage(NET_MASTER_PACKET_TYPE_NAT_HOLE_PUNCH);
    NET_WriteString(packet, NET_AddrToString(addr));
    NET_Client_SendAndFree(master_addr, packet);
    NET_ReleaseAddress(master_addr);
}

net_packet_t *NET_Master_Ask(net_packet_t *request, unsigned int response_type)
{
    net_addr_t *master_addr = NET_Query_ResolveMaster(NET_Client_Context());

    if (master_addr == nullptr)
    {
        // The request is consumed on this path as well, so the caller must not use it afterwards.
        NET_FreePacket(request);
        return nullptr;
    }
    NET_Client_SendAndFree(master_addr, request);
    net_packet_t *response = BlockForPacket(master_addr, response_type, MASTER_REPLY_TIMEOUT_MS);
    // Held until the wait is over: BlockForPacket releases the reference that came with each
    // packet, and this one keeps the record alive for its pointer comparison.
    NET_ReleaseAddress(master_addr);
    return response;
}

void NET_Master_Reset(void)
{
    registered_with_master = false;
    got_master_response = false;
}
