#ifndef NET_IO_H
#define NET_IO_H

#include "net_defs.h"

// Stands for everyone on the local network; transports recognise it by
// identity in SendPacket.
extern net_addr_t net_broadcast_addr;

// New context (zone, PU_STATIC) with no transports.
net_context_t *NET_NewContext(void);

// Appends a transport; a seventeenth one ends the program.
void NET_AddModule(net_context_t *context, net_module_t *module);

// The first transport's lookup of addr that succeeds, with one reference
// for the caller; null when none resolves it.
net_addr_t *NET_ResolveAddress(net_context_t *context, const char *addr);

// Sends the packet through the address's own transport.
void NET_SendPacket(net_addr_t *addr, net_packet_t *packet);

// Sends the packet to net_broadcast_addr through every transport in turn.
void NET_SendBroadcast(net_context_t *context, net_packet_t *packet);

// Takes one waiting packet from the first transport that has one. The
// caller owns *packet (free it) and one reference to *addr (release it).
boolean NET_RecvPacket(net_context_t *context, net_addr_t **addr, net_packet_t **packet);

// Printable form of the address, in a static buffer that the next call
// overwrites.
char *NET_AddrToString(net_addr_t *addr);

// Adds one reference; null is ignored.
void NET_ReferenceAddress(net_addr_t *addr);

// Drops one reference and lets the transport destroy the record when none
// is left; null is ignored.
void NET_ReleaseAddress(net_addr_t *addr);

#endif
