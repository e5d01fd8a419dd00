#ifndef MASTER_REQUESTS_FIXTURE_H
#define MASTER_REQUESTS_FIXTURE_H

#include <memory>

#include <gtest/gtest.h>

#include "fake_peers.h"
#include "net_client.h"
#include "net_test_support.h"
#include "query_test_clock.h"
#include "test_support.h"

// The master server's requests on the real UDP transport, against a fake
// master on loopback, with a clock the test moves.
class MasterRequests : public testing::Test
{
  protected:
    void SetUp() override
    {
        NET_Client_Context();
        DrainSocket();
    }

    // Starts the fake master and points the master setting at it.
    void SetUpMaster(const MasterBehaviour &behaviour)
    {
        master = peers.AddMaster(behaviour);
        peers.Start();
        env = std::make_unique<ScopedEnv>("PELMY_MASTER_SERVER", peers.Address(master).c_str());
    }

    FakePeers peers;
    QueryTestClock clock{peers};
    int master = -1;
    std::unique_ptr<ScopedEnv> env;
};


#endif
