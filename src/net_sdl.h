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
boolean NET_SDL_WaitForPacket(int timeout_ms);

// The socket's file descriptor, to wait on it together with other
// sources; -1 before the socket is open or when SDL2_net's record does not
// hold it where expected (it has no call that gives it).
int NET_SDL_SocketFd(void);

// A port as text: 1 to 65535, in decimal digits only; 0 for anything else.
int NET_SDL_ParsePort(const char *text);

// The first character of a typed address that no address may hold: a
// control character (0x7f too), a space or a quote.
enum net_addr_char_t
{
    NET_ADDR_CHARS_OK,
    NET_ADDR_CONTROL,
    NET_ADDR_SPACE,
    NET_ADDR_QUOTE,
};
net_addr_char_t NET_SDL_AddressCharacters(const char *address);

// What is wrong with an address as a user types it, or null when it is a
// host name or numeric IPv4 address with an optional ":port" (1 to 65535),
// free of white space, quotes and control characters. The text is constant.
const char *NET_SDL_AddressProblem(const char *address);

#endif
