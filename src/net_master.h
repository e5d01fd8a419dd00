#ifndef NET_MASTER_H
#define NET_MASTER_H

#include "net_defs.h"

// The master server's services: where it is, how its list of servers
// reads, registering a game server with it, hole punching, and one request
// and its answer for the services built on it (signed demos,
// net_securedemo). Setup only looks the master up and reads its list (for
// the search, net_query); game servers use the rest.

// The master server's host when PELMY_MASTER_SERVER does not name one.
#define MASTER_SERVER_HOST "master.pelmy.org"

// The master server's address text: PELMY_MASTER_SERVER (host, or
// host:port) when set, else MASTER_SERVER_HOST; the port defaults to 2342.
// Points to a buffer the next call replaces.
const char *NET_Query_MasterServerText(void);

// The master server's address with one reference for the caller; null,
// with a warning on standard error, when it does not resolve.
net_addr_t *NET_Query_ResolveMaster(net_context_t *context);

// Passes each entry of a master query response's server list (after its
// type) to func: only numeric IPv4 addresses with an optional port,
// without 0.0.0.0, 255.255.255.255, multicast groups or port 0, so that a
// list from the network never makes us look a name up.
void NET_Query_ReadMasterList(net_packet_t *packet, void (*func)(const char *entry, void *user),
                              void *user);

// Asks the master server to list this server.
void NET_Query_AddToMaster(net_addr_t *master_addr);

// Reads the master's answer to NET_Query_AddToMaster (its type already
// read) and says on standard output how it went.
void NET_Query_AddResponse(net_packet_t *packet);

// False until the master has answered a registration; then *result tells
// whether it succeeded.
boolean NET_Query_CheckAddedToMaster(boolean *result);

// Asks the master server to have addr open a way through its NAT to us.
void NET_RequestHolePunch(net_context_t *context, net_addr_t *addr);

// Sends the request (which it frees) to the master server and waits up to
// 5 s for the master's answer of the given type, the cursor after the type
// (free it); null when the master does not resolve or does not answer.
net_packet_t *NET_Master_Ask(net_packet_t *request, unsigned int response_type);

// Forgets the registration, as the program started.
void NET_Master_Reset(void);

#endif
