#ifndef FAKE_PEERS_H
#define FAKE_PEERS_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A fake game server and a fake master server on real UDP sockets, all
// served by one thread, for the network client's tests and benchmarks.
// Peers are added before Start(); their behaviour is fixed from then on.

struct pollfd;

using Bytes = std::vector<uint8_t>;

// One datagram a peer received.
struct Received
{
    int type;      // the leading u16, or -1 when the datagram is shorter
    int from_port; // the sender's port
    int clock;     // the test clock when it arrived (-1 without one)
    Bytes bytes;   // the whole datagram
};

// What a fake server says about itself.
struct ServerInfo
{
    std::string version = "Pelmy Gorv 5.8.0";
    int server_state = 0;
    int num_players = 1;
    int max_players = 4;
    int gamemode = 3; // retail
    int gamemission = 0;
    std::string description = "Fake server";
    std::vector<std::string> protocols = {"VELANTRIC_GORV_0"};
};

struct ServerBehaviour
{
    ServerInfo info = {};
    bool silent = false;
    int only_nth = 0; // answer only the n-th query (0: every one)
    int delay_ms = 0; // between a query and its answer: on the clock, else real time
    int copies = 1;   // answers sent for each query
    bool from_other_port = false;
    std::optional<Bytes> raw_reply = std::nullopt; // sent as it is instead of the query response
    std::string bind_host = "127.0.0.1";
    int port = 0; // 0: any free port
};

struct MasterBehaviour
{
    std::vector<std::string> entries = {}; // the server list, sent in as many datagrams as it takes
    bool silent = false;
    int delay_ms = 0;
    int copies = 1;
    std::optional<Bytes> raw_reply = std::nullopt; // sent instead of the list
    int add_result = 1;                            // the answer to a registration
    Bytes seed = Bytes(16, 0x5a);                  // for a signed demo
    std::string start_message = "demo-start";
    std::string signature = "demo-signature";
};

// The encoded query response (type 14 and its query data) of info.
Bytes EncodeQueryResponse(const ServerInfo &info);

class FakePeers
{
  public:
    FakePeers();
    ~FakePeers();
    FakePeers(const FakePeers &) = delete;
    FakePeers &operator=(const FakePeers &) = delete;

    // Each returns the peer's index; the socket is bound at once.
    int AddServer(const ServerBehaviour &behaviour = {});
    int AddMaster(const MasterBehaviour &behaviour = {});

    int Port(int peer) const;
    std::string Address(int peer) const; // "127.0.0.1:port"

    // Stamps arrivals with this clock from now on, and counts the delays of
    // answers on it: an answer goes out at the first Sync() once the clock
    // has reached its time (even without a delay), so that the test decides
    // when it arrives.
    void SetClock(const std::atomic<int> *clock) { clock_ = clock; }

    // Changes a master's list; only before Start().
    void SetMasterEntries(int peer, std::vector<std::string> entries);

    // Starts serving; later calls do nothing.
    void Start();
    bool Serving() const { return thread_.joinable(); }

    // Waits until every peer has handled everything that reached its
    // socket before this call, and has sent the answers due by the clock.
    // False when that takes over 2 s.
    bool Sync();

    std::vector<Received> ReceivedBy(int peer) const;

    // Queries (type 13) that every server together received.
    int ServerQueries() const;

  private:
    struct Peer;
    struct Pending;

    int AddPeer(std::unique_ptr<Peer> peer, const std::string &host, int port);
    void Run();
    void Handle(Peer &peer, const Bytes &datagram, const struct sockaddr_in &from,
                uint32_t *marker);
    void Reply(Peer &peer, int delay_ms, int copies, const Bytes &datagram,
               const struct sockaddr_in &to);
    void SendDue();

    std::vector<std::unique_ptr<Peer>> peers_;
    std::vector<Pending> pending_;
    // the serving thread's, kept here so that a test process forked while
    // it runs still reaches it (LeakSanitizer sees no other thread there)
    std::vector<struct pollfd> poll_fds_;
    int wake_fd_ = -1;
    int sync_fd_ = -1;
    uint32_t sync_sequence_ = 0;
    std::atomic<const std::atomic<int> *> clock_ = nullptr;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable synced_;
};

#endif
