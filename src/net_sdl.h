#ifndef NET_SDL_H
#define NET_SDL_H

#include "net_defs.h"

// IPv4 UDP through SDL2_net: one socket, one address record per host and
// port. Addresses print as "a.b.c.d", with ":port" unless the port is 2342.
// "-port N" on the command line changes the port servers bind to, that
// broadcasts go to and that addresses without a port mean.
extern net_module_t net_sdl_module;

// Waits up to timeout_ms (0: not at all) for a datagram on the socket.
// True when one is waiting to be received; false on time-out, or before
// the socket is open (or when the wait was cut short without knowing).
bool NET_SDL_WaitForPacket(int timeout_ms);

// The socket's file descriptor, to wait on it together with other
// sources; -1 before the socket is open or when SDL2_net's record does not
// hold it where expected (it has no call that gives it).
int NET_SDL_SocketFd(void);

// The port "-port N" gives (NET_SDL_ParsePort), or DEFAULT_PORT without
// the option; a value that is no port, or none, ends the program through
// I_Error naming it.
int NET_SDL_PortOption(void);

// A port as text: 1 to 65535, in decimal digits only; 0 for anything else.
int NET_SDL_ParsePort(const char *text);

// What is wrong with a server address, in the order the checks find it.
typedef enum
{
    NET_ADDR_OK,
    NET_ADDR_CONTROL, // a control character (0x7f too)
    NET_ADDR_SPACE,
    NET_ADDR_QUOTE,
    NET_ADDR_IPV6,         // which the transport cannot reach
    NET_ADDR_BAD_PORT,     // after a colon: not 1 to 65535 as digits, without a leading zero
    NET_ADDR_NO_HOST,      // nothing before the colon
    NET_ADDR_BAD_HOST,     // neither a host name nor a numeric address
    NET_ADDR_NOT_ONE_HOST, // 0.0.0.0, 255.255.255.255 or a multicast group
} net_addr_problem_t;

// The one rule of what a server address is, wherever one is taken (typed,
// a favourite, from a master's list, on pelmy-query's command line): a host
// name (labels of letters, digits and inner hyphens joined by dots) or a
// numeric IPv4 address of one host (four numbers from 0 to 255 without
// leading zeros), then ":port" when the port is not the default one, with
// nothing else. *numeric tells whether the host is a numeric address.
net_addr_problem_t NET_SDL_CheckAddress(const char *address, bool *numeric);

// True for "a.b.c.d" or "a.b.c.d:port" naming one host that can be queried
// without a name lookup (NET_SDL_CheckAddress finds nothing wrong and the
// host is numeric): the rule for favourites and a master's list.
bool NET_SDL_IsNumericAddress(const char *text);

// What is wrong with an address, as a sentence without a full stop, or null
// when it is sound (NET_SDL_CheckAddress). The text is constant.
const char *NET_SDL_AddressProblem(const char *address);

// The same problem as the end of a sentence that begins with the address
// ("The server address ..."), without a full stop; null when the address
// is sound. The text is constant.
const char *NET_SDL_AddressFault(const char *address);

#endif
