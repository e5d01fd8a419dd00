#include "net_securedemo.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "master_requests_fixture.h"
#include "net_master.h"
#include "net_query.h"

namespace
{

TEST_F(MasterRequests, ASignedDemoGetsASeedAndASignature)
{
    SetUpMaster({});

    prng_seed_t seed{};
    ASSERT_TRUE(NET_StartSecureDemo(seed));
    EXPECT_EQ(Bytes(seed, seed + 16), Bytes(16, 0x5a));

    sha1_digest_t digest;
    memset(digest, 0xd1, sizeof(digest));
    char *signature = NET_EndSecureDemo(digest);
    ASSERT_NE(signature, nullptr);
    EXPECT_STREQ(signature, "demo-signature");
    free(signature);

    ASSERT_TRUE(peers.Sync());
    std::vector<Received> got = peers.ReceivedBy(master);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].bytes, (Bytes{0, 6}));
    Bytes sign_end = {0, 8};
    sign_end.insert(sign_end.end(), 20, 0xd1);
    for (char c : std::string("demo-start"))
    {
        sign_end.push_back(static_cast<uint8_t>(c));
    }
    sign_end.push_back(0);
    EXPECT_EQ(got[1].bytes, sign_end);
}

TEST_F(MasterRequests, ASilentMasterSignsNothing)
{
    SetUpMaster({.silent = true});

    prng_seed_t seed{};
    EXPECT_FALSE(NET_StartSecureDemo(seed));
}

TEST_F(MasterRequests, AnAnswerFromAnotherSenderIsNotTheMasters)
{
    Bytes forged = {0, NET_MASTER_PACKET_TYPE_SIGN_START_RESPONSE};
    forged.insert(forged.end(), 16, 0x11);
    forged.insert(forged.end(), {'x', 0});
    const int impostor = peers.AddServer({.raw_reply = forged});
    SetUpMaster({.silent = true});

    // the impostor's answer is already waiting when the request goes out
    net_packet_t *query = NET_NewPacket(0);
    NET_WriteInt16(query, NET_PACKET_TYPE_QUERY);
    net_sdl_module.SendPacket(net_sdl_module.ResolveAddress(peers.Address(impostor).c_str()),
                              query);
    NET_FreePacket(query);
    ASSERT_TRUE(peers.Sync());

    prng_seed_t seed{};
    EXPECT_FALSE(NET_StartSecureDemo(seed));
    EXPECT_EQ(Bytes(seed, seed + 16), Bytes(16, 0));
}

TEST_F(MasterRequests, AShortSeedIsNoStart)
{
    SetUpMaster({.seed = Bytes(15, 1), .start_message = ""});

    prng_seed_t seed{};
    // 15 seed bytes and a NUL read as a seed without a message
    EXPECT_FALSE(NET_StartSecureDemo(seed));
}

// A signed demo's answer comes over the search's socket, so a start ends
// the running search first, whether the master answers or not: its targets
// are gone and nothing more is sent to them.
class SecureDemoStart : public MasterRequests
{
  protected:
    void StartDuringASearch(const MasterBehaviour &behaviour)
    {
        const int server = peers.AddServer({.silent = true});
        SetUpMaster(behaviour);
        ASSERT_NE(NET_StartAddressQuery(peers.Address(server).c_str()), nullptr);
        ASSERT_TRUE(NET_Query_Poll(nullptr, nullptr));
        ASSERT_TRUE(peers.Sync());
        ASSERT_EQ(peers.ReceivedBy(server).size(), 1u);

        prng_seed_t seed{};
        EXPECT_EQ(NET_StartSecureDemo(seed), !behaviour.silent);
        EXPECT_EQ(NET_Query_NumTargets(), 0);
        clock.MoveTo(clock.Now() + 10000);
        EXPECT_FALSE(NET_Query_Poll(nullptr, nullptr));
        ASSERT_TRUE(peers.Sync());
        EXPECT_EQ(peers.ReceivedBy(server).size(), 1u);
    }
};

TEST_F(SecureDemoStart, EndsTheRunningSearch)
{
    StartDuringASearch({});
}

TEST_F(SecureDemoStart, EndsTheRunningSearchEvenWhenTheMasterIsSilent)
{
    StartDuringASearch({.silent = true});
}

// A reset forgets the demo an earlier run started: no signature is asked
// for after it.
TEST_F(MasterRequests, AResetForgetsTheDemo)
{
    SetUpMaster({});
    prng_seed_t seed{};
    ASSERT_TRUE(NET_StartSecureDemo(seed));

    NET_SecureDemo_Reset();
    sha1_digest_t digest{};
    EXPECT_EQ(NET_EndSecureDemo(digest), nullptr);
    ASSERT_TRUE(peers.Sync());
    EXPECT_EQ(peers.ReceivedBy(master).size(), 1u);
}

} // namespace
