/*
 * Plays game servers and master servers on UDP sockets, answering by a scripted behaviour for each
 * peer. One thread in Run() polls the sockets, hands each datagram to Handle(), and sends answers
 * at once or keeps them in pending_ until SendDue() finds them due. Peers have to be added before
 * that thread starts, as it walks the peer list without a lock; the mutex guards the logs,
 * counters and markers the test reads meanwhile. Sync() sends a numbered marker to each peer and
 * waits until the thread reports it handled, which makes the earlier traffic visible to the test.
 */
#include "fake_peers.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

// A datagram type of our own that no protocol uses: Sync()'s marker.
constexpr int SYNC_MARKER = 0xffff;
// Keeps every list datagram inside the client's 1500-byte receive buffer.
constexpr size_t MAX_LIST_DATAGRAM = 1400;

// Network byte order, high byte first: 14 becomes 00 0e.
void PutU16(Bytes &b, unsigned int v)
{
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}

void PutString(Bytes &b, const std::string &s)
{
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
}

Bytes Typed(unsigned int type)
{
    Bytes b;
    PutU16(b, type);
    return b;
}

sockaddr_in MakeAddress(const std::string &host, int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host.c_str(), &addr.sin_addr);
    return addr;
}

// Non-blocking, so that Run() can read a socket until it is empty without getting stuck. A peer
// that cannot be bound ends the process, as a test could not go on without it.
int OpenSocket(const std::string &host, int port)
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in addr = MakeAddress(host, port);

    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0)
    {
        perror("fake peer socket");
        abort();
    }
    return fd;
}

int BoundPort(int fd)
{
    sockaddr_in addr{};
    socklen_t len = sizeof(addr);
    getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    return ntohs(addr.sin_port);
}

void SendTo(int fd, const Bytes &datagram, const sockaddr_in &to)
{
    sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr *>(&to),
           sizeof(to));
}

// The master's list, split so that every datagram fits the client's buffer.
std::vector<Bytes> EncodeList(const std::vector<std::string> &entries)
{
    // Starts with one datagram holding just the type, so an empty list is still answered.
    std::vector<Bytes> datagrams{Typed(3)};

    for (const std::string &entry : entries)
    {
        // The extra 1 is the string's terminator: at 1390 bytes a 10-character entry would make
        // 1401 and opens a new datagram. The size test keeps an overlong entry from leaving an
        // empty datagram before it.
        if (datagrams.back().size() > 2 &&
            datagrams.back().size() + entry.size() + 1 > MAX_LIST_DATAGRAM)
        {
            datagrams.push_back(Typed(3));
        }
        PutString(datagrams.back(), entry);
    }
    return datagrams;
}

} // namespace

// What one peer was told to do and what it has seen. The serving thread updates queries_seen,
// marker_seen and log under the mutex, since the test's thread reads them; other_fd stays -1
// unless answers must come from a second port.
struct FakePeers::Peer
{
    bool is_master;
    ServerBehaviour server;
    MasterBehaviour master;
    std::string host;
    int fd = -1;
    int other_fd = -1;
    int port = 0;
    int queries_seen = 0;
    uint32_t marker_seen = 0;
    std::vector<Received> log;
};

// An answer held back. SendDue() compares due_clock when a test clock is set and due otherwise; fd
// and to are fixed when the answer is queued.
struct FakePeers::Pending
{
    Clock::time_point due;
    int due_clock; // on the test clock, when there is one
    int fd;
    sockaddr_in to;
    Bytes datagram;
};

// The order of fields is the wire format: version, five single bytes, description, then a count
// and that many protocol names. The count is one byte, so at most 255 names can be described.
Bytes EncodeQueryResponse(const ServerInfo &info)
{
    Bytes b = Typed(14);

    PutString(b, info.version);
    for (int v :
         {info.server_state, info.num_players, info.max_players, info.gamemode, info.gamemission})
    {
        b.push_back(static_cast<uint8_t>(v));
    }
    PutString(b, info.description);
    b.push_back(static_cast<uint8_t>(info.protocols.size()));
    for (const std::string &name : info.protocols)
    {
        PutString(b, name);
    }
    return b;
}

FakePeers::FakePeers()
    : wake_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), sync_fd_(OpenSocket("127.0.0.1", 0))
{
}

FakePeers::~FakePeers()
{
    // The eventfd wakes the thread even from an endless poll. It has to be joined before the
    // sockets are closed, as it may still be reading them; answers still pending are dropped.
    if (thread_.joinable())
    {
        uint64_t one = 1;
        (void)!write(wake_fd_, &one, sizeof(one));
        thread_.join();
    }
    for (auto &peer : peers_)
    {
        close(peer->fd);
        if (peer->other_fd >= 0)
        {
            close(peer->other_fd);
        }
    }
    close(wake_fd_);
    close(sync_fd_);
}

int FakePeers::AddPeer(std::unique_ptr<Peer> peer, const std::string &host, int port)
{
    peer->host = host;
    peer->fd = OpenSocket(host, port);
    // Asked back from the socket because a requested port of 0 lets the system choose one.
    peer->port = BoundPort(peer->fd);
    peers_.push_back(std::move(peer));
    return static_cast<int>(peers_.size()) - 1;
}

int FakePeers::AddServer(const ServerBehaviour &behaviour)
{
    auto peer = std::make_unique<Peer>();
    peer->is_master = false;
    peer->server = behaviour;
    // Opened before the peer is added, so the client sees the answer arrive from a port it never
    // sent a query to.
    if (behaviour.from_other_port)
    {
        peer->other_fd = OpenSocket(behaviour.bind_host, 0);
    }
    return AddPeer(std::move(peer), behaviour.bind_host, behaviour.port);
}

int FakePeers::AddMaster(const MasterBehaviour &behaviour)
{
    auto peer = std::make_unique<Peer>();
    peer->is_master = true;
    peer->master = behaviour;
    return AddPeer(std::move(peer), "127.0.0.1", 0);
}

int FakePeers::Port(int peer) const
{
    return peers_[static_cast<size_t>(peer)]->port;
}

std::string FakePeers::Address(int peer) const
{
    return "127.0.0.1:" + std::to_string(Port(peer));
}

void FakePeers::SetMasterEntries(int peer, std::vector<std::string> entries)
{
    peers_[static_cast<size_t>(peer)]->master.entries = std::move(entries);
}

void FakePeers::Start()
{
    if (!thread_.joinable())
    {
        thread_ = std::thread(&FakePeers::Run, this);
    }
}

// Relies on each socket's queue being read in order: the marker lies behind whatever arrived
// earlier, so once it is handled that is handled too. Without a running thread nothing reads the
// markers, and the wait ends with false.
bool FakePeers::Sync()
{
    uint32_t sequence;
    {
        std::lock_guard lock(mutex_);
        sequence = ++sync_sequence_;
    }
    Bytes marker = Typed(SYNC_MARKER);
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        marker.push_back(static_cast<uint8_t>(sequence >> shift));
    }
    for (auto &peer : peers_)
    {
        SendTo(sync_fd_, marker, MakeAddress("127.0.0.1", peer->port));
    }

    std::unique_lock lock(mutex_);
    return synced_.wait_for(lock, std::chrono::seconds(2),
                            [&]
                            {
                                // At least this sequence, not exactly it, because a later call may
                                // already have moved marker_seen on.
                                return std::all_of(peers_.begin(), peers_.end(),
                                                   [&](const auto &peer)
                                                   { return peer->marker_seen >= sequence; });
                            });
}

// Returns a copy made under the lock, as the serving thread may append to the log at any time.
std::vector<Received> FakePeers::ReceivedBy(int peer) const
{
    std::lock_guard lock(mutex_);
    return peers_[static_cast<size_t>(peer)]->log;
}

int FakePeers::ServerQueries() const
{
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto &peer : peers_)
    {
        if (!peer->is_master)
        {
            total += peer->queries_seen;
        }
    }
    return total;
}

void FakePeers::Reply(Peer &peer, int delay_ms, int copies, const Bytes &datagram,
                      const sockaddr_in &to)
{
    const int fd = peer.other_fd >= 0 ? peer.other_fd : peer.fd;

    // Loaded once, so that the test for a clock and the use of it below see the same pointer.
    const std::atomic<int> *clock = clock_;

    for (int i = 0; i < copies; ++i)
    {
        // on a test clock even an answer without delay waits for a Sync()
        if (delay_ms > 0 || clock != nullptr)
        {
            // Both times are filled in: with the clock at 100 and a delay of 30, due_clock is 130.
            // Copies are queued one by one and so are sent as separate datagrams.
            pending_.push_back({Clock::now() + std::chrono::milliseconds(delay_ms),
                                clock != nullptr ? clock->load() + delay_ms : 0, fd, to, datagram});
        }
        else
        {
            SendTo(fd, datagram, to);
        }
    }
}

// Called with the mutex held. Logs the datagram and answers it as the peer's behaviour says; a
// marker is only passed back through the pointer and stays out of the log, so tests see just real
// traffic.
void FakePeers::Handle(Peer &peer, const Bytes &datagram, const sockaddr_in &from, uint32_t *marker)
{
    const int type = datagram.size() >= 2 ? (datagram[0] << 8) | datagram[1] : -1;

    // Two type bytes and a four-byte sequence, high byte first: ff ff 00 00 01 02 is marker 258.
    if (type == SYNC_MARKER && datagram.size() == 6)
    {
        *marker = (static_cast<uint32_t>(datagram[2]) << 24) | (datagram[3] << 16) |
                  (datagram[4] << 8) | datagram[5];
        return;
    }
    const std::atomic<int> *clock = clock_;
    peer.log.push_back(
        {type, ntohs(from.sin_port), clock != nullptr ? clock->load() : -1, datagram});

    if (!peer.is_master)
    {
        const ServerBehaviour &b = peer.server;
        if (type != 13)
        {
            return;
        }
        // Counted before the test below, so the first query is number 1 and only_nth = 2 ignores
        // it and answers the second. Silent servers count their queries too.
        ++peer.queries_seen;
        if (!b.silent && (b.only_nth == 0 || b.only_nth == peer.queries_seen))
        {
            Reply(peer, b.delay_ms, b.copies, b.raw_reply.value_or(EncodeQueryResponse(b.info)),
                  from);
        }
        return;
    }

    const MasterBehaviour &m = peer.master;
    // The request is already in the log at this point, so a silent master still shows what it was
    // asked.
    if (m.silent)
    {
        return;
    }
    switch (type)
    {
    case 0:
    {
        Bytes answer = Typed(1);
        PutU16(answer, static_cast<unsigned int>(m.add_result));
        Reply(peer, m.delay_ms, m.copies, answer, from);
        break;
    }
    case 2:
        // A raw reply replaces the whole list with a single datagram; otherwise each part of the
        // list is delayed and copied on its own.
        for (const Bytes &list :
             m.raw_reply ? std::vector<Bytes>{*m.raw_reply} : EncodeList(m.entries))
        {
            Reply(peer, m.delay_ms, m.copies, list, from);
        }
        break;
    case 6:
    {
        Bytes answer = Typed(7);
        answer.insert(answer.end(), m.seed.begin(), m.seed.end());
        PutString(answer, m.start_message);
        Reply(peer, m.delay_ms, m.copies, answer, from);
        break;
    }
    case 8:
    {
        Bytes answer = Typed(9);
        PutString(answer, m.signature);
        Reply(peer, m.delay_ms, m.copies, answer, from);
        break;
    }
    default:
        break;
    }
}

// Runs on the serving thread, like the Reply() calls that fill pending_, so that list needs no
// lock.
void FakePeers::SendDue()
{
    const Clock::time_point now = Clock::now();
    const std::atomic<int> *clock = clock_;
    const auto waiting = [&](const Pending &p)
    { return clock != nullptr ? p.due_clock > clock->load() : p.due > now; };

    // Moves the answers still waiting to the front and the due ones behind them. Being stable, it
    // sends due answers in the order they were queued, even if their due times differ.
    auto due = std::stable_partition(pending_.begin(), pending_.end(), waiting);
    for (auto it = due; it != pending_.end(); ++it)
    {
        SendTo(it->fd, it->datagram, it->to);
    }
    pending_.erase(due, pending_.end());
}

void FakePeers::Run()
{
    std::vector<pollfd> &fds = poll_fds_;
    uint8_t buffer[65536];

    for (;;)
    {
        // Slot 0 is the wake descriptor, so peer i is at slot i + 1; the loops below depend on
        // that shift.
        fds.assign(1, {wake_fd_, POLLIN, 0});
        for (auto &peer : peers_)
        {
            fds.push_back({peer->fd, POLLIN, 0});
        }

        // on a test clock only a Sync() can make an answer due
        int timeout = -1;
        if (!pending_.empty() && clock_ == nullptr)
        {
            auto next =
                std::min_element(pending_.begin(), pending_.end(),
                                 [](const Pending &a, const Pending &b) { return a.due < b.due; });
            // Rounded up so that poll does not return just before the answer is due: 2.3 ms left
            // becomes 3.
            auto wait = std::chrono::ceil<std::chrono::milliseconds>(next->due - Clock::now());
            // An overdue answer gives a negative wait, which poll would take as no timeout at all,
            // so it is raised to 0.
            timeout = static_cast<int>(std::max<long>(0, wait.count()));
        }
        poll(fds.data(), fds.size(), timeout);
        if (fds[0].revents != 0)
        {
            return;
        }
        std::vector<uint32_t> markers(peers_.size(), 0);

        for (size_t i = 1; i < fds.size(); ++i)
        {
            if (fds[i].revents == 0)
            {
                continue;
            }
            Peer &peer = *peers_[i - 1];
            uint32_t marker = 0;
            // Reads until the socket is empty. If several markers are waiting, the last one read
            // is kept.
            for (;;)
            {
                sockaddr_in from{};
                socklen_t from_len = sizeof(from);
                ssize_t n = recvfrom(peer.fd, buffer, sizeof(buffer), 0,
                                     reinterpret_cast<sockaddr *>(&from), &from_len);
                if (n < 0)
                {
                    break;
                }
                // Locked for each datagram and not across the loop, so a test reading a log waits
                // for one Handle() at most.
                std::lock_guard lock(mutex_);
                Handle(peer, Bytes(buffer, buffer + n), from, &marker);
            }
            markers[i - 1] = marker;
        }
        // a Sync() returns only once the answers due by now have gone, and
        // on a test clock only a Sync() sends them
        if (clock_.load() == nullptr ||
            std::any_of(markers.begin(), markers.end(), [](uint32_t m) { return m != 0; }))
        {
            SendDue();
        }
        {
            std::lock_guard lock(mutex_);
            for (size_t i = 0; i < markers.size(); ++i)
            {
                // Published only after SendDue(), so a test woken by this knows the due answers
                // are out. A round without a marker carries 0, and the maximum keeps the earlier
                // value.
                peers_[i]->marker_seen = std::max(peers_[i]->marker_seen, markers[i]);
            }
        }
        synced_.notify_all();
    }
}
