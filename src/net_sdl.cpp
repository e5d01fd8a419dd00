#include "net_sdl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include <SDL_net.h>

#include "i_system.h"
#include "m_argv.h"
#include "m_misc.h"
#include "net_io.h"
#include "net_packet.h"
#include "z_native.h"

namespace
{

// Big enough for any datagram on an Ethernet link.
constexpr int RECV_PACKET_SIZE = 1500;

struct addrpair_t
{
    net_addr_t net_addr;
    IPaddress sdl_addr;
};

int port = DEFAULT_PORT;
boolean initted = false;
UDPsocket udpsocket;
UDPpacket *recvpacket;
// holds the socket alone, to wait for it
SDLNet_SocketSet waitset;

// Every live address record, by host and port (both as SDL stores them),
// and the key of each record, so that a stranger is known without reading it.
std::unordered_map<uint64_t, addrpair_t *> addr_table;
std::unordered_map<const net_addr_t *, uint64_t> addr_keys;

uint64_t AddressKey(const IPaddress &addr)
{
    return static_cast<uint64_t>(addr.host) << 16 | addr.port;
}

net_addr_t *NET_SDL_FindAddress(const IPaddress &addr)
{
    addrpair_t *&slot = addr_table[AddressKey(addr)];

    if (slot == nullptr)
    {
        slot = static_cast<addrpair_t *>(Z_Malloc(sizeof(addrpair_t), PU_STATIC, nullptr));
        slot->sdl_addr = addr;
        slot->net_addr.refcount = 0;
        slot->net_addr.handle = &slot->sdl_addr;
        slot->net_addr.module = &net_sdl_module;
        addr_keys.emplace(&slot->net_addr, AddressKey(addr));
    }
    return &slot->net_addr;
}

// Opens the socket the first time either initialiser runs, bound to the
// configured port or to any free one. False when it cannot be opened.
bool OpenSocket(bool bind_to_port)
{
    if (initted)
    {
        return true;
    }

    int p = M_CheckParmWithArgs("-port", 1);
    if (p > 0)
    {
        port = atoi(myargv[p + 1]);
    }

    SDLNet_Init();
    udpsocket = SDLNet_UDP_Open(bind_to_port ? static_cast<Uint16>(port) : 0);
    if (udpsocket == nullptr)
    {
        return false;
    }
    recvpacket = SDLNet_AllocPacket(RECV_PACKET_SIZE);
    waitset = SDLNet_AllocSocketSet(1);
    if (waitset != nullptr)
    {
        SDLNet_UDP_AddSocket(waitset, udpsocket);
    }
    initted = true;
    return true;
}

boolean NET_SDL_InitClient(void)
{
    if (!OpenSocket(false))
    {
        I_Error("NET_SDL_InitClient: Unable to open a socket!");
    }
    return true;
}

boolean NET_SDL_InitServer(void)
{
    if (!OpenSocket(true))
    {
        I_Error("NET_SDL_InitServer: Unable to bind to port %i", port);
    }
    return true;
}

void NET_SDL_SendPacket(net_addr_t *addr, net_packet_t *packet)
{
    UDPpacket sdl_packet;
    IPaddress ip;

    if (addr == &net_broadcast_addr)
    {
        ip.host = INADDR_BROADCAST;
        SDLNet_Write16(static_cast<Uint16>(port), &ip.port);
    }
    else
    {
        ip = *static_cast<IPaddress *>(addr->handle);
    }

    sdl_packet.channel = 0;
    sdl_packet.data = packet->data;
    sdl_packet.len = static_cast<int>(packet->len);
    sdl_packet.maxlen = static_cast<int>(packet->alloced);
    sdl_packet.status = 0;
    sdl_packet.address = ip;

    // A datagram that cannot leave (no route on an offline machine, say)
    // is lost like any other; ending the program for it would throw away
    // whatever the user has not saved yet.
    if (!SDLNet_UDP_Send(udpsocket, -1, &sdl_packet))
    {
        fprintf(stderr, "%sNET_SDL_SendPacket: Error transmitting packet: %s\n", I_MessagePrefix(),
                SDLNet_GetError());
    }
}

boolean NET_SDL_RecvPacket(net_addr_t **addr, net_packet_t **packet)
{
    int result = SDLNet_UDP_Recv(udpsocket, recvpacket);

    if (result < 0)
    {
        I_Error("NET_SDL_RecvPacket: Error receiving packet: %s", SDLNet_GetError());
    }
    if (result == 0)
    {
        return false;
    }

    *packet = NET_NewPacket(recvpacket->len);
    memcpy((*packet)->data, recvpacket->data, static_cast<size_t>(recvpacket->len));
    (*packet)->len = static_cast<size_t>(recvpacket->len);
    *addr = NET_SDL_FindAddress(recvpacket->address);
    return true;
}

void NET_SDL_AddrToString(net_addr_t *addr, char *buffer, int buffer_len)
{
    const auto *ip = static_cast<IPaddress *>(addr->handle);
    const auto *host = reinterpret_cast<const uint8_t *>(&ip->host);
    const int addr_port = SDLNet_Read16(&ip->port);
    char port_text[8] = "";

    // against the protocol's port, not the configured one
    if (addr_port != DEFAULT_PORT)
    {
        M_snprintf(port_text, sizeof(port_text), ":%i", addr_port);
    }
    M_snprintf(buffer, static_cast<size_t>(buffer_len), "%i.%i.%i.%i%s", host[0], host[1], host[2],
               host[3], port_text);
}

void NET_SDL_FreeAddress(net_addr_t *addr)
{
    const auto key = addr_keys.find(addr);

    if (key == addr_keys.end())
    {
        I_Error("NET_SDL_FreeAddress: Attempted to remove an unused address!");
    }
    const auto found = addr_table.find(key->second);
    Z_Free(found->second);
    addr_table.erase(found);
    addr_keys.erase(key);
}

net_addr_t *NET_SDL_ResolveAddress(const char *address)
{
    const char *colon = strchr(address, ':');
    std::string host = colon != nullptr ? std::string(address, colon) : std::string(address);
    int addr_port = colon != nullptr ? atoi(colon + 1) : port;
    IPaddress ip;

    if (SDLNet_ResolveHost(&ip, host.c_str(), static_cast<Uint16>(addr_port)) != 0)
    {
        return nullptr;
    }
    return NET_SDL_FindAddress(ip);
}

// Letters, digits, hyphens and underscores in labels of 1 to 63
// characters, separated by single dots (one may end the name).
bool IsHostName(const std::string &host)
{
    if (host.empty() || host.size() > 253)
    {
        return false;
    }
    size_t label = 0;
    for (size_t i = 0; i < host.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(host[i]);
        if (c == '.')
        {
            if (label == 0)
            {
                return false;
            }
            label = 0;
        }
        else if (isalnum(c) || c == '-' || c == '_')
        {
            if (++label > 63)
            {
                return false;
            }
        }
        else
        {
            return false;
        }
    }
    return true;
}

} // namespace

boolean NET_SDL_WaitForPacket(int timeout_ms)
{
    if (!initted)
    {
        return false;
    }
    if (waitset == nullptr)
    {
        // without a set to wait on, a short sleep keeps callers from spinning
        SDL_Delay(1);
        return false;
    }
    return SDLNet_CheckSockets(waitset, static_cast<Uint32>(std::max(timeout_ms, 0))) > 0;
}

int NET_SDL_ParsePort(const char *text)
{
    int value = 0;

    if (*text == '\0' || strlen(text) > 5)
    {
        return 0;
    }
    for (; *text != '\0'; ++text)
    {
        if (*text < '0' || *text > '9')
        {
            return 0;
        }
        value = value * 10 + (*text - '0');
    }
    return value <= 65535 ? value : 0;
}

net_addr_char_t NET_SDL_AddressCharacters(const char *address)
{
    for (const char *p = address; *p != '\0'; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < ' ' || c == 0x7f)
        {
            return NET_ADDR_CONTROL;
        }
        if (c == ' ')
        {
            return NET_ADDR_SPACE;
        }
        if (c == '"' || c == '\'')
        {
            return NET_ADDR_QUOTE;
        }
    }
    return NET_ADDR_CHARS_OK;
}

const char *NET_SDL_AddressProblem(const char *address)
{
    if (NET_SDL_AddressCharacters(address) != NET_ADDR_CHARS_OK)
    {
        return "An address cannot hold spaces, quotes or control characters";
    }
    const char *colon = strchr(address, ':');
    if (address[0] == '[' || (colon != nullptr && strchr(colon + 1, ':') != nullptr))
    {
        return "IPv6 addresses are not supported";
    }
    if (colon != nullptr && NET_SDL_ParsePort(colon + 1) == 0)
    {
        return "The port must be a number from 1 to 65535";
    }
    std::string host = colon != nullptr ? std::string(address, colon) : std::string(address);
    if (host.empty())
    {
        return "No host given";
    }
    if (!IsHostName(host))
    {
        return "Not a valid host name";
    }
    return nullptr;
}

net_module_t net_sdl_module = {
    .InitClient = NET_SDL_InitClient,
    .InitServer = NET_SDL_InitServer,
    .SendPacket = NET_SDL_SendPacket,
    .RecvPacket = NET_SDL_RecvPacket,
    .AddrToString = NET_SDL_AddrToString,
    .FreeAddress = NET_SDL_FreeAddress,
    .ResolveAddress = NET_SDL_ResolveAddress,
};
