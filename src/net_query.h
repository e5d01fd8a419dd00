#ifndef NET_QUERY_H
#define NET_QUERY_H

#include "net_client.h"
#include "net_defs.h"

// Finds game servers and asks them for their query data: by broadcast on
// the local network, through the master server's list, or at one address.
// Targets are queried one at a time, at most one query every 50 ms, each
// up to three times 2 s apart; every server's first answer goes to a
// callback once.

// Most targets one search keeps; further servers are not queued.
#define NET_QUERY_MAX_TARGETS 4096

typedef enum
{
    QUERY_TARGET_SERVER,
    QUERY_TARGET_MASTER,
    QUERY_TARGET_BROADCAST,
} query_target_type_t;

typedef enum
{
    QUERY_TARGET_QUEUED,
    QUERY_TARGET_QUERIED,
    QUERY_TARGET_RESPONDED,
    QUERY_TARGET_NO_RESPONSE,
} query_target_state_t;

// One server, the master or the broadcast being queried.
typedef struct
{
    query_target_type_t type;
    query_target_state_t state;
    net_addr_t *addr;        // holds one reference; null for the broadcast
    net_querydata_t data;    // once RESPONDED; the strings are the target's
    unsigned int ping_time;  // ms from the query to the answer
    unsigned int query_time; // ms, when the last query went out
    unsigned int query_attempts;
} query_target_t;

// Gets a server's first answer. querydata belongs to the engine and is
// valid only during the call.
typedef void (*net_query_callback_t)(net_addr_t *addr, net_querydata_t *querydata,
                                     unsigned int ping_time, void *user_data);

// Replaces the clock of the engine and of the master server's requests
// (NET_Client_SetClock), so that time-outs, spacing and the blocking loops
// can be driven without waiting for them; the engine forgets the times of
// the clock before.
void NET_Query_SetClock(const net_query_clock_t *clock);

// Opens the UDP transport on first use; always discards the targets of the
// previous search.
void NET_Query_Init(void);

// Puts the engine back as the program started it: no targets, nothing
// sent or received. The UDP transport, once open, stays open, with the
// packets that already arrived discarded; the clock stays with whoever set
// it (NET_Query_SetClock). The master's registration is NET_Master_Reset's.
void NET_Query_Reset(void);

// Init, then a search of the local network by broadcast. Always true.
boolean NET_StartLANQuery(void);

// Init, then a search through the master server; false when the master
// server's address does not resolve.
boolean NET_StartMasterQuery(void);

// As NET_StartMasterQuery, with the master at a numeric address looked up
// beforehand (NameLookup), so that nothing waits for a name server here.
bool NET_StartMasterQueryAt(const char *address);

// Init, then a query of one server. The address, held by its target, or
// null when the text does not resolve.
net_addr_t *NET_StartAddressQuery(const char *addr);

// Adds a server to the search started last, without starting a new one: its
// target holding the address, or null when the text is not a numeric IPv4
// address with an optional port (NET_SDL_IsNumericAddress) or the
// search holds NET_QUERY_MAX_TARGETS already.
net_addr_t *NET_Query_AddServer(const char *addr);

// Of the current search's server targets: how many there are and how many
// have answered.
void NET_Query_CountServers(int *servers, int *answered);

// True when the search's master server has sent its list.
bool NET_Query_MasterAnswered(void);

// One step: time-outs, at most one query sent, at most one answer taken.
// True while some target has not finished.
boolean NET_Query_Poll(net_query_callback_t callback, void *user_data);

// Milliseconds until the engine next has something to do when no answer
// arrives: the next send slot, retry or time-out.
unsigned int NET_Query_NextDeadline(void);

// Polls every millisecond until the search ends or NET_Query_ExitLoop.
void NET_Query_QueryLoop(net_query_callback_t callback, void *user_data);

// As NET_Query_QueryLoop, but ends at the latest timeout_ms after it began
// (on the engine's clock), whatever is still unanswered.
void NET_Query_QueryLoopFor(net_query_callback_t callback, void *user_data,
                            unsigned int timeout_ms);

// Ends NET_Query_QueryLoop after the current step.
void NET_Query_ExitLoop(void);

// A callback that only ends the loop: the first answer ends the search.
void NET_Query_ExitCallback(net_addr_t *addr, net_querydata_t *data, unsigned int ping_time,
                            void *user_data);

// The target of this address record (null: the broadcast target). With
// create, a missing one is queued as a server, holding a reference, unless
// NET_QUERY_MAX_TARGETS are queued already. The pointer is valid until the
// next target is added.
query_target_t *GetTargetForAddr(net_addr_t *addr, boolean create);

// Number of targets of the current search.
int NET_Query_NumTargets(void);

// Releases every target's address and empties the list.
void FreeTargets(void);

// The first server on the local network to answer, with one reference for
// the caller; null when none does.
net_addr_t *NET_FindLANServer(void);

#endif
