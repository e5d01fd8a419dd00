#ifndef NET_CLIENT_H
#define NET_CLIENT_H

#include "net_defs.h"

// What the server search and the master server's requests share: the one
// UDP context of the program, opened as a client on first use, and the
// clock their waits run on.

// The time in milliseconds, and the two waits of the blocking loops: a
// sleep, and a wait for a datagram on the socket that ends early when one
// arrives (true then).
typedef struct
{
    int (*now)(void);
    void (*sleep)(int ms);
    bool (*wait_for_packet)(int timeout_ms);
} net_query_clock_t;

// Replaces the clock; a null clock or member restores the real one
// (I_GetTimeMS, I_Sleep, NET_SDL_WaitForPacket). The record is copied.
void NET_Client_SetClock(const net_query_clock_t *clock);

// The clock in use, and its time in milliseconds.
const net_query_clock_t *NET_Client_Clock(void);
unsigned int NET_Client_Now(void);

// The context with the UDP transport, opened on the first call.
net_context_t *NET_Client_Context(void);

// Drops the datagrams waiting on the socket, if it is open.
void NET_Client_DiscardWaiting(void);

// A new packet holding only its u16 type, as every message starts.
net_packet_t *NET_Client_NewMessage(unsigned int type);

// Sends the packet to addr, or to everyone for a null addr, and frees it.
void NET_Client_SendAndFree(net_addr_t *addr, net_packet_t *packet);

#endif
