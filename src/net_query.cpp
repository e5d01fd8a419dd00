#include "net_query.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <vector>

#include "i_system.h"
#include "m_misc.h"
#include "net_client.h"
#include "net_io.h"
#include "net_master.h"
#include "net_packet.h"
#include "net_sdl.h"
#include "net_structrw.h"

namespace
{

constexpr unsigned int QUERY_SPACING_MS = 50;
constexpr unsigned int QUERY_TIMEOUT_MS = 2000;
constexpr unsigned int QUERY_MAX_ATTEMPTS = 3;
// how long before a deadline the query loop stops sleeping on the socket
constexpr unsigned int QUERY_WAKE_EARLY_MS = 2;

net_context_t *query_context;
// may move whenever a target is added
std::vector<query_target_t> targets;
std::unordered_map<const net_addr_t *, size_t> target_index;
// Every target before this one has left QUEUED (none ever returns to it).
size_t next_queued = 0;
// Targets that are QUEUED or QUERIED.
size_t unfinished = 0;

// A query sent, in the order of sending and so of query time: the front
// entries are the first to be due for a retry or a time-out. An entry is
// stale once its target answered, gave up or was queried again.
struct sent_query_t
{
    size_t index;
    unsigned int attempt;
};
std::deque<sent_query_t> sent_queries;
bool query_loop_running = false;
unsigned int last_query_time = 0;
// until the first query there is nothing to keep the next one apart from
bool query_sent = false;

void SendQuery(query_target_t &target)
{
    switch (target.type)
    {
    case QUERY_TARGET_SERVER:
    case QUERY_TARGET_BROADCAST:
        NET_Client_SendAndFree(target.addr, NET_Client_NewMessage(NET_PACKET_TYPE_QUERY));
        break;
    case QUERY_TARGET_MASTER:
        NET_Client_SendAndFree(target.addr, NET_Client_NewMessage(NET_MASTER_PACKET_TYPE_QUERY));
        NET_Client_SendAndFree(target.addr,
                               NET_Client_NewMessage(NET_MASTER_PACKET_TYPE_NAT_HOLE_PUNCH_ALL));
        break;
    }
}

bool IsUnfinished(query_target_state_t state)
{
    return state == QUERY_TARGET_QUEUED || state == QUERY_TARGET_QUERIED;
}

void SetTargetState(query_target_t &target, query_target_state_t state)
{
    unfinished += IsUnfinished(state);
    unfinished -= IsUnfinished(target.state);
    target.state = state;
}

bool IsCurrent(const sent_query_t &sent)
{
    const query_target_t &target = targets[sent.index];
    return target.state == QUERY_TARGET_QUERIED && target.query_attempts == sent.attempt;
}

bool IsOverdue(const query_target_t &target, unsigned int now)
{
    return now - target.query_time > QUERY_TIMEOUT_MS;
}

void DropStaleSentQueries()
{
    while (!sent_queries.empty() && !IsCurrent(sent_queries.front()))
    {
        sent_queries.pop_front();
    }
}

// Calls visit(target index) for each current query older than the time-out,
// oldest first; the rest are younger still.
template <typename F> void ForEachOverdueQuery(unsigned int now, F visit)
{
    DropStaleSentQueries();
    for (const sent_query_t &sent : sent_queries)
    {
        if (!IsCurrent(sent))
        {
            continue;
        }
        if (!IsOverdue(targets[sent.index], now))
        {
            return;
        }
        visit(sent.index);
    }
}

void CheckTargetTimeouts()
{
    const unsigned int now = NET_Client_Now();

    ForEachOverdueQuery(now,
                        [](size_t index)
                        {
                            query_target_t &target = targets[index];
                            if (target.query_attempts >= QUERY_MAX_ATTEMPTS)
                            {
                                SetTargetState(target, QUERY_TARGET_NO_RESPONSE);
                                if (target.type == QUERY_TARGET_MASTER)
                                {
                                    fprintf(stderr,
                                            "%sNET_MasterQuery: no response from master server.\n",
                                            I_MessagePrefix());
                                }
                            }
                        });
}

// The first queued target in list order, or targets.size().
size_t FirstQueuedTarget()
{
    while (next_queued < targets.size() && targets[next_queued].state != QUERY_TARGET_QUEUED)
    {
        ++next_queued;
    }
    return next_queued;
}

// The first target in list order that is queued or due for a retry, or
// targets.size() when there is none.
size_t NextTargetToQuery(unsigned int now)
{
    size_t first = FirstQueuedTarget();
    // one that has had its last attempt only waits for its time-out, also
    // when the clock passed it between the time-outs and this look
    ForEachOverdueQuery(now,
                        [&first](size_t index)
                        {
                            if (targets[index].query_attempts < QUERY_MAX_ATTEMPTS)
                            {
                                first = std::min(first, index);
                            }
                        });
    return first;
}

void SendOneQuery()
{
    const unsigned int now = NET_Client_Now();

    if (query_sent && now - last_query_time < QUERY_SPACING_MS)
    {
        return;
    }
    const size_t index = NextTargetToQuery(now);
    if (index == targets.size())
    {
        return;
    }
    query_target_t &target = targets[index];
    SendQuery(target);
    SetTargetState(target, QUERY_TARGET_QUERIED);
    target.query_time = now;
    ++target.query_attempts;
    last_query_time = now;
    query_sent = true;
    sent_queries.push_back({index, target.query_attempts});
}

// Milliseconds until the engine next has something to do without an
// answer arriving: the next send slot while a target is queued, a retry
// (no earlier than the send slot) or a time-out of a query.
unsigned int NextDeadline(unsigned int now)
{
    const unsigned int since = now - last_query_time;
    const unsigned int to_slot =
        !query_sent || since >= QUERY_SPACING_MS ? 0 : QUERY_SPACING_MS - since;
    unsigned int wait = FirstQueuedTarget() < targets.size() ? to_slot : QUERY_TIMEOUT_MS + 1;

    DropStaleSentQueries();
    for (const sent_query_t &sent : sent_queries)
    {
        if (!IsCurrent(sent))
        {
            continue;
        }
        const query_target_t &target = targets[sent.index];
        const unsigned int age = now - target.query_time;
        const unsigned int due = age > QUERY_TIMEOUT_MS ? 0 : QUERY_TIMEOUT_MS + 1 - age;
        // the queries after this one are due later still
        if (due >= wait)
        {
            break;
        }
        const unsigned int next =
            target.query_attempts >= QUERY_MAX_ATTEMPTS ? due : std::max(due, to_slot);
        wait = std::min(wait, next);
    }
    return wait;
}

void QueueListedServer(const char *entry, void *)
{
    net_addr_t *addr = NET_ResolveAddress(query_context, entry);

    if (addr != nullptr)
    {
        GetTargetForAddr(addr, true);
        NET_ReleaseAddress(addr);
    }
}

void NET_Query_ParseMasterResponse(net_addr_t *master_addr, net_packet_t *packet)
{
    unsigned int packet_type;

    if (!NET_ReadInt16(packet, &packet_type) ||
        packet_type != NET_MASTER_PACKET_TYPE_QUERY_RESPONSE)
    {
        return;
    }
    NET_Query_ReadMasterList(packet, QueueListedServer, nullptr);
    SetTargetState(*GetTargetForAddr(master_addr, false), QUERY_TARGET_RESPONDED);
}

// The target for an answer from addr: a known one, or a new one while a
// broadcast is outstanding (its query time is the broadcast's); else null.
query_target_t *TargetForAnswer(net_addr_t *addr)
{
    query_target_t *target = GetTargetForAddr(addr, false);

    if (target != nullptr)
    {
        return target;
    }
    const query_target_t *broadcast = GetTargetForAddr(nullptr, false);
    if (broadcast == nullptr || broadcast->state != QUERY_TARGET_QUERIED)
    {
        return nullptr;
    }
    // read before the list grows and moves
    const unsigned int broadcast_time = broadcast->query_time;
    target = GetTargetForAddr(addr, true);
    if (target != nullptr)
    {
        SetTargetState(*target, QUERY_TARGET_QUERIED);
        target->query_time = broadcast_time;
    }
    return target;
}

void NET_Query_ParseResponse(net_addr_t *addr, net_packet_t *packet, net_query_callback_t callback,
                             void *user_data)
{
    unsigned int packet_type;
    net_querydata_t querydata;

    if (!NET_ReadInt16(packet, &packet_type) || packet_type != NET_PACKET_TYPE_QUERY_RESPONSE ||
        !NET_ReadQueryData(packet, &querydata))
    {
        return;
    }

    // Only an outstanding query is answered: a repeat after the first
    // answer, or one after the target gave up, has no query to be timed
    // from.
    query_target_t *target = TargetForAnswer(addr);
    if (target == nullptr || target->state != QUERY_TARGET_QUERIED)
    {
        return;
    }

    SetTargetState(*target, QUERY_TARGET_RESPONDED);
    target->data = querydata;
    target->data.version = M_StringDuplicate(querydata.version);
    target->data.description = M_StringDuplicate(querydata.description);
    target->ping_time = NET_Client_Now() - target->query_time;

    if (callback != nullptr)
    {
        callback(target->addr, &target->data, target->ping_time, user_data);
    }
}

void NET_Query_ParsePacket(net_addr_t *addr, net_packet_t *packet, net_query_callback_t callback,
                           void *user_data)
{
    const query_target_t *target = GetTargetForAddr(addr, false);

    if (target != nullptr && target->type == QUERY_TARGET_MASTER)
    {
        NET_Query_ParseMasterResponse(addr, packet);
    }
    else
    {
        NET_Query_ParseResponse(addr, packet, callback, user_data);
    }
}

void NET_Query_GetResponse(net_query_callback_t callback, void *user_data)
{
    net_addr_t *addr;
    net_packet_t *packet;

    if (NET_RecvPacket(query_context, &addr, &packet))
    {
        NET_Query_ParsePacket(addr, packet, callback, user_data);
        NET_ReleaseAddress(addr);
        NET_FreePacket(packet);
    }
}

} // namespace

void NET_Query_SetClock(const net_query_clock_t *clock)
{
    NET_Client_SetClock(clock);
    // times of another clock mean nothing to this one
    query_sent = false;
}

void NET_Query_Init(void)
{
    query_context = NET_Client_Context();
    FreeTargets();
}

void NET_Query_Reset(void)
{
    // answers to an earlier search that already arrived are not the next
    // search's: a server of the next one may have the same port
    NET_Client_DiscardWaiting();
    FreeTargets();
    query_loop_running = false;
    last_query_time = 0;
    query_sent = false;
}

boolean NET_StartLANQuery(void)
{
    NET_Query_Init();
    GetTargetForAddr(nullptr, true)->type = QUERY_TARGET_BROADCAST;
    return true;
}

// Queues the master, taking over the caller's reference.
static bool QueryMaster(net_addr_t *master)
{
    if (master == nullptr)
    {
        return false;
    }
    GetTargetForAddr(master, true)->type = QUERY_TARGET_MASTER;
    NET_ReleaseAddress(master);
    return true;
}

boolean NET_StartMasterQuery(void)
{
    NET_Query_Init();
    return QueryMaster(NET_Query_ResolveMaster(query_context));
}

bool NET_StartMasterQueryAt(const char *address)
{
    NET_Query_Init();
    return QueryMaster(NET_ResolveAddress(query_context, address));
}

net_addr_t *NET_StartAddressQuery(const char *addr)
{
    NET_Query_Init();

    net_addr_t *net_addr = NET_ResolveAddress(query_context, addr);
    if (net_addr == nullptr)
    {
        return nullptr;
    }
    GetTargetForAddr(net_addr, true);
    NET_ReleaseAddress(net_addr);
    return net_addr;
}

net_addr_t *NET_Query_AddServer(const char *addr)
{
    if (query_context == nullptr || !NET_SDL_IsNumericAddress(addr))
    {
        return nullptr;
    }
    net_addr_t *net_addr = NET_ResolveAddress(query_context, addr);
    if (net_addr == nullptr)
    {
        return nullptr;
    }
    const query_target_t *target = GetTargetForAddr(net_addr, true);
    NET_ReleaseAddress(net_addr);
    return target != nullptr ? net_addr : nullptr;
}

void NET_Query_CountServers(int *servers, int *answered)
{
    *servers = 0;
    *answered = 0;
    for (const query_target_t &target : targets)
    {
        if (target.type == QUERY_TARGET_SERVER)
        {
            ++*servers;
            *answered += target.state == QUERY_TARGET_RESPONDED;
        }
    }
}

bool NET_Query_MasterAnswered(void)
{
    return std::ranges::any_of(
        targets, [](const query_target_t &target)
        { return target.type == QUERY_TARGET_MASTER && target.state == QUERY_TARGET_RESPONDED; });
}

boolean NET_Query_Poll(net_query_callback_t callback, void *user_data)
{
    CheckTargetTimeouts();
    SendOneQuery();
    NET_Query_GetResponse(callback, user_data);
    return unfinished > 0;
}

unsigned int NET_Query_NextDeadline(void)
{
    return NextDeadline(NET_Client_Now());
}

void NET_Query_QueryLoop(net_query_callback_t callback, void *user_data)
{
    NET_Query_QueryLoopFor(callback, user_data, UINT_MAX);
}

void NET_Query_QueryLoopFor(net_query_callback_t callback, void *user_data, unsigned int timeout_ms)
{
    const unsigned int start = NET_Client_Now();

    query_loop_running = true;
    while (query_loop_running && NET_Query_Poll(callback, user_data))
    {
        const unsigned int elapsed = NET_Client_Now() - start;
        if (elapsed >= timeout_ms)
        {
            break;
        }
        // Sleep on the socket until an answer or shortly before the next
        // deadline, then poll each millisecond up to it, so that sends keep
        // their exact spacing.
        const unsigned int wait = std::min(NextDeadline(NET_Client_Now()), timeout_ms - elapsed);
        if (wait > QUERY_WAKE_EARLY_MS)
        {
            NET_Client_Clock()->wait_for_packet(static_cast<int>(wait - QUERY_WAKE_EARLY_MS));
        }
        else
        {
            NET_Client_Clock()->sleep(1);
        }
    }
}

void NET_Query_ExitLoop(void)
{
    query_loop_running = false;
}

void NET_Query_ExitCallback(net_addr_t *, net_querydata_t *, unsigned int, void *)
{
    NET_Query_ExitLoop();
}

query_target_t *GetTargetForAddr(net_addr_t *addr, boolean create)
{
    const auto found = target_index.find(addr);
    if (found != target_index.end())
    {
        return &targets[found->second];
    }
    if (!create || targets.size() >= NET_QUERY_MAX_TARGETS)
    {
        return nullptr;
    }

    target_index.emplace(addr, targets.size());
    ++unfinished;
    query_target_t &target = targets.emplace_back();
    target.type = QUERY_TARGET_SERVER;
    target.state = QUERY_TARGET_QUEUED;
    target.addr = addr;
    target.data = net_querydata_t{};
    target.ping_time = 0;
    target.query_time = 0;
    target.query_attempts = 0;
    NET_ReferenceAddress(addr);
    return &target;
}

int NET_Query_NumTargets(void)
{
    return static_cast<int>(targets.size());
}

void FreeTargets(void)
{
    for (query_target_t &target : targets)
    {
        NET_ReleaseAddress(target.addr);
        if (target.state == QUERY_TARGET_RESPONDED)
        {
            free(const_cast<char *>(target.data.version));
            free(const_cast<char *>(target.data.description));
        }
    }
    targets.clear();
    target_index.clear();
    sent_queries.clear();
    next_queued = 0;
    unfinished = 0;
}

net_addr_t *NET_FindLANServer(void)
{
    net_addr_t *result = nullptr;

    NET_StartLANQuery();
    NET_Query_QueryLoop(NET_Query_ExitCallback, nullptr);
    for (const query_target_t &target : targets)
    {
        if (target.type == QUERY_TARGET_SERVER && target.state == QUERY_TARGET_RESPONDED)
        {
            result = target.addr;
            NET_ReferenceAddress(result);
            break;
        }
    }
    FreeTargets();
    return result;
}
