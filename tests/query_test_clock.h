#ifndef QUERY_TEST_CLOCK_H
#define QUERY_TEST_CLOCK_H

#include <atomic>
#include <functional>

#include "fake_peers.h"
#include "pelmytype.h"

// The query engine's clock in a test: milliseconds that only the test and
// the engine's own waits move, shared with fake peers that stamp arrivals
// and time their delayed answers by it. A sleep of the engine moves the
// clock on; a wait for a datagram moves it a millisecond at a time until
// an answer the peers sent is on the socket. Every move lets the peers
// handle what reached them and send what is due, so that what arrives
// when follows from the clock alone. One clock at a time; it restores the
// real clock when it goes.
class QueryTestClock
{
  public:
    explicit QueryTestClock(FakePeers &peers);
    ~QueryTestClock();
    QueryTestClock(const QueryTestClock &) = delete;
    QueryTestClock &operator=(const QueryTestClock &) = delete;

    int Now() const { return now_; }

    // Sets the time without letting the peers catch up.
    void Set(int ms) { now_ = ms; }

    // Moves the time to ms, then lets the peers catch up (once they serve)
    // and tells the watcher.
    void MoveTo(int ms);

    // Called with the time after every move, to look at what the program
    // under test has done by then (null: none).
    void SetWatcher(std::function<void(int ms)> watcher) { watcher_ = std::move(watcher); }

    // The time of the clock alive now, for other modules' clocks.
    static int Current();

  private:
    static void Sleep(int ms);
    static bool WaitForPacket(int timeout_ms);

    FakePeers &peers_;
    std::atomic<int> now_{0};
    std::function<void(int ms)> watcher_;
};

#endif
