/*
 * Puts a clock moved by the test in place of the query engine's own. The engine takes plain
 * functions, so these find the object through active, which is why only one clock can live at a
 * time.
 */
#include "query_test_clock.h"

#include <gtest/gtest.h>

#include "net_query.h"
#include "net_sdl.h"

namespace
{

QueryTestClock *active = nullptr;

} // namespace

QueryTestClock::QueryTestClock(FakePeers &peers) : peers_(peers)
{
    active = this;
    peers_.SetClock(&now_);
    const net_query_clock_t clock = {Current, Sleep, WaitForPacket};
    NET_Query_SetClock(&clock);
}

QueryTestClock::~QueryTestClock()
{
    NET_Query_SetClock(nullptr);
    peers_.SetClock(nullptr);
    active = nullptr;
}

void QueryTestClock::MoveTo(int ms)
{
    now_ = ms;
    if (peers_.Serving())
    {
        EXPECT_TRUE(peers_.Sync());
    }
    if (watcher_)
    {
        watcher_(ms);
    }
}

int QueryTestClock::Current()
{
    return active->now_;
}

void QueryTestClock::Sleep(int ms)
{
    active->MoveTo(active->now_ + ms);
}

bool QueryTestClock::WaitForPacket(int timeout_ms)
{
    // what the engine sent last may have an answer at once
    active->MoveTo(active->now_);
    // The socket is looked at before the time-out is, so a time-out of 0 still polls once and an
    // answer due in the last millisecond counts.
    for (int waited = 0;; ++waited)
    {
        if (NET_SDL_WaitForPacket(0))
        {
            return true;
        }
        if (waited == timeout_ms)
        {
            return false;
        }
        active->MoveTo(active->now_ + 1);
    }
}
