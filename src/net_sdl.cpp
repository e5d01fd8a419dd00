#include "net_sdl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>

#include <SDL_net.h>
#include <netinet/in.h>
#include <sys/socket.h>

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
bool initted = false;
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

    port = NET_SDL_PortOption();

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

// One to five decimal digits, at most max.
bool ParseDigits(std::string_view text, unsigned int max, unsigned int *result)
{
    if (text.empty() || text.size() > 5)
    {
        return false;
    }
    unsigned int value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        value = value * 10 + static_cast<unsigned int>(c - '0');
    }
    *result = value;
    return value <= max;
}

// Digits without a leading zero (a zero alone is one), at most max: the
// one way of writing each number, as the engine prints it.
bool ParseCanonicalNumber(std::string_view text, unsigned int max, unsigned int *result)
{
    return (text.size() <= 1 || text[0] != '0') && ParseDigits(text, max, result);
}

// Four numbers from 0 to 255 joined by dots, into octets.
bool ParseNumericHost(std::string_view host, unsigned int octets[4])
{
    for (int i = 0; i < 4; ++i)
    {
        size_t dot = i < 3 ? host.find('.') : host.size();
        if (dot == std::string_view::npos ||
            !ParseCanonicalNumber(host.substr(0, dot), 255, &octets[i]))
        {
            return false;
        }
        host.remove_prefix(std::min(dot + 1, host.size()));
    }
    return true;
}

bool IsLabelCharacter(char c)
{
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '-';
}

// Labels of 1 to 63 letters, digits and inner hyphens, joined by dots.
bool IsHostName(std::string_view host)
{
    if (host.size() > 253)
    {
        return false;
    }
    for (;;)
    {
        size_t dot = host.find('.');
        std::string_view label = host.substr(0, dot);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(), IsLabelCharacter))
        {
            return false;
        }
        if (dot == std::string_view::npos)
        {
            return true;
        }
        host.remove_prefix(dot + 1);
    }
}

// What is wrong with the host part; *numeric tells what kind it is.
net_addr_problem_t CheckHost(std::string_view host, bool *numeric)
{
    // digits and dots alone are read as a number by every resolver, so
    // they must make an address
    *numeric = host.find_first_not_of("0123456789.") == std::string_view::npos;
    if (!*numeric)
    {
        return IsHostName(host) ? NET_ADDR_OK : NET_ADDR_BAD_HOST;
    }
    unsigned int octets[4];
    if (!ParseNumericHost(host, octets))
    {
        return NET_ADDR_BAD_HOST;
    }
    const bool any = (octets[0] | octets[1] | octets[2] | octets[3]) == 0;
    const bool everyone = (octets[0] & octets[1] & octets[2] & octets[3]) == 255;
    const bool multicast = octets[0] >= 224 && octets[0] <= 239;
    return any || everyone || multicast ? NET_ADDR_NOT_ONE_HOST : NET_ADDR_OK;
}

} // namespace

bool NET_SDL_WaitForPacket(int timeout_ms)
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

int NET_SDL_SocketFd(void)
{
    if (!initted || udpsocket == nullptr)
    {
        return -1;
    }
    // SDL2_net's socket record starts with a ready flag and the descriptor
    struct udp_socket_head_t
    {
        int ready;
        int channel;
    };
    const int fd = reinterpret_cast<const udp_socket_head_t *>(udpsocket)->channel;
    // trusted only when it is a socket bound to the port SDL2_net reports
    const IPaddress *own = SDLNet_UDP_GetPeerAddress(udpsocket, -1);
    sockaddr_in bound = {};
    socklen_t len = sizeof(bound);
    if (fd < 0 || own == nullptr ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &len) != 0 ||
        bound.sin_family != AF_INET || bound.sin_port != own->port)
    {
        return -1;
    }
    return fd;
}

int NET_SDL_PortOption(void)
{
    int p = M_CheckParm("-port");

    if (p == 0)
    {
        return DEFAULT_PORT;
    }
    if (p + 1 >= myargc)
    {
        I_Error("A port number must follow -port");
    }
    int value = NET_SDL_ParsePort(myargv[p + 1]);
    if (value == 0)
    {
        I_Error("The port must be a number from 1 to 65535: '%s'", myargv[p + 1]);
    }
    return value;
}

int NET_SDL_ParsePort(const char *text)
{
    unsigned int value;

    // leading zeros are taken: "-port 02342" is the port 2342
    return ParseDigits(text, 65535, &value) ? static_cast<int>(value) : 0;
}

net_addr_problem_t NET_SDL_CheckAddress(const char *address, bool *numeric)
{
    *numeric = false;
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
    const std::string_view text = address;
    const size_t colon = text.find(':');
    if (text.starts_with('[') ||
        (colon != std::string_view::npos && text.find(':', colon + 1) != std::string_view::npos))
    {
        return NET_ADDR_IPV6;
    }
    unsigned int port;
    if (colon != std::string_view::npos &&
        (!ParseCanonicalNumber(text.substr(colon + 1), 65535, &port) || port == 0))
    {
        return NET_ADDR_BAD_PORT;
    }
    const std::string_view host = text.substr(0, colon);
    return host.empty() ? NET_ADDR_NO_HOST : CheckHost(host, numeric);
}

bool NET_SDL_IsNumericAddress(const char *text)
{
    bool numeric;
    return NET_SDL_CheckAddress(text, &numeric) == NET_ADDR_OK && numeric;
}

namespace
{

// How each problem reads: as a sentence of its own (pelmy-query's command
// line), and as the end of one that begins with the address (the join
// window). In the order of net_addr_problem_t.
struct address_problem_text_t
{
    const char *sentence;
    const char *after_address;
};

constexpr address_problem_text_t kProblemTexts[] = {
    {nullptr, nullptr},
    {"An address cannot hold spaces, quotes or control characters", "holds a control character"},
    {"An address cannot hold spaces, quotes or control characters", "holds a space"},
    {"An address cannot hold spaces, quotes or control characters", "holds a quote"},
    {"IPv6 addresses are not supported", "is an IPv6 address, which cannot be reached"},
    {"The port must be a number from 1 to 65535", "needs a port from 1 to 65535 after the colon"},
    {"No host given", "is neither a host name nor a numeric address"},
    {"Not a valid host name", "is neither a host name nor a numeric address"},
    {"Not the address of one host", "names no single server"},
};
static_assert(std::size(kProblemTexts) == NET_ADDR_NOT_ONE_HOST + 1);

const address_problem_text_t &ProblemText(const char *address)
{
    bool numeric;
    return kProblemTexts[NET_SDL_CheckAddress(address, &numeric)];
}

} // namespace

const char *NET_SDL_AddressProblem(const char *address)
{
    return ProblemText(address).sentence;
}

const char *NET_SDL_AddressFault(const char *address)
{
    return ProblemText(address).after_address;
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
