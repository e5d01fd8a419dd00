/*
 * Covers the client side of the master server protocol: choosing the master's address from the
 * environment, filtering the list it returns, sending it requests and remembering its answer to a
 * registration. Parsing cases feed hand-built packets straight to the reader functions, while the
 * request case sends over real UDP to a fake master and compares the bytes that arrive. The
 * registration answer is state kept outside the tests, and NET_Master_Reset clears it.
 */
#include "net_master.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "master_requests_fixture.h"
#include "net_client.h"
#include "net_test_support.h"
#include "test_support.h"
#include "z_native.h"

namespace
{

TEST(QueryMasterServer, TheSettingNamesTheHostAndMaybeThePort)
{
    // A null setting and an empty one both give the built-in host. A host without a port gets
    // 2342, and a port that is given, such as 4000, is kept.
    const struct
    {
        const char *setting;
        const char *text;
    } cases[] = {
        {nullptr, "master.pelmy.org:2342"},
        {"", "master.pelmy.org:2342"},
        {"127.0.0.1", "127.0.0.1:2342"},
        {"master.example:4000", "master.example:4000"},
    };
    for (const auto &c : cases)
    {
        ScopedEnv env("PELMY_MASTER_SERVER", c.setting);
        EXPECT_STREQ(NET_Query_MasterServerText(), c.text);
    }
}

TEST(MasterList, OnlyQueryableNumericAddressesAreTaken)
{
    // The port may be left out, but if present it must lie in 1 to 65535 without leading zeros:
    // 65535 passes, 0 and 65536 do not. Names, the zero address, broadcast and multicast (224 to
    // 239 in the first number) are refused even though they are well formed.
    const struct
    {
        const char *entry;
        bool taken;
    } cases[] = {
        {"127.0.0.1", true},
        {"192.168.0.5:2343", true},
        {"1.2.3.4:65535", true},
        {"master.example", false},
        {"localhost:2342", false},
        {"0.0.0.0", false},
        {"255.255.255.255:2342", false},
        {"224.0.0.1", false},
        {"239.255.255.250:1900", false},
        {"10.0.0.1:0", false},
        {"10.0.0.1:65536", false},
        {"10.0.0.1:", false},
        {"10.0.0.1:02342", false},
        {"010.0.0.1", false},
        {"256.0.0.1", false},
        {"1.2.3", false},
        {"1.2.3.4.5", false},
        {"1.2.3.4 ", false},
        {"+1.2.3.4", false},
        {"", false},
    };
    std::vector<std::string> entries;
    Bytes list;
    for (const auto &c : cases)
    {
        // The extra 1 copies the terminating NUL, so entries lie back to back as the reader
        // expects. The empty case adds a lone NUL.
        list.insert(list.end(), c.entry, c.entry + strlen(c.entry) + 1);
    }
    // an unterminated last entry ends the list
    list.push_back('9');
    net_packet_t *packet = PacketOf(list);
    NET_Query_ReadMasterList(
        packet,
        [](const char *entry, void *user)
        { static_cast<std::vector<std::string> *>(user)->push_back(entry); },
        &entries);
    NET_FreePacket(packet);

    // Built in table order, so the comparison also catches entries that are reordered or reported
    // twice.
    std::vector<std::string> expected;
    for (const auto &c : cases)
    {
        if (c.taken)
        {
            expected.push_back(c.entry);
        }
    }
    EXPECT_EQ(entries, expected);
}

TEST_F(MasterRequests, RegistrationAndHolePunchRequestsReachTheMaster)
{
    SetUpMaster({});
    net_context_t *context = NET_NewContext();
    NET_AddModule(context, &net_sdl_module);

    net_addr_t *master_addr = NET_Query_ResolveMaster(context);
    ASSERT_NE(master_addr, nullptr);
    NET_Query_AddToMaster(master_addr);
    NET_RequestHolePunch(context, net_sdl_module.ResolveAddress("192.168.0.9:2400"));
    NET_ReleaseAddress(master_addr);
    Z_Free(context);

    // The requests travel over a real socket, so the peers must have handled them before their
    // records are read.
    ASSERT_TRUE(peers.Sync());
    std::vector<Received> got = peers.ReceivedBy(master);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].bytes, (Bytes{0, 0}));
    const std::string punch = "192.168.0.9:2400";
    // A 16-bit type, high byte first, then the address as text with its NUL. The registration
    // request above is a bare type with no body.
    Bytes expected = {0, 10};
    expected.insert(expected.end(), punch.begin(), punch.end());
    expected.push_back(0);
    EXPECT_EQ(got[1].bytes, expected);
}

TEST(MasterRegistration, AnswersAreReportedAndRemembered)
{
    boolean result = true;
    EXPECT_FALSE(NET_Query_CheckAddedToMaster(&result));

    ScopedEnv env("PELMY_MASTER_SERVER", "127.0.0.1:9");
    // The steps share the remembered answer, so their order matters. One byte is too short and
    // records nothing, {0, 0} records a refusal, and {0, 1} replaces it with a success. The last
    // answer, 256 when read high byte first, prints nothing and leaves the registration standing.
    const struct
    {
        Bytes answer;
        const char *printed;
        bool responded;
        bool registered;
    } steps[] = {
        {{0}, "", false, false},
        {{0, 0}, "Failed to register with master server at 127.0.0.1:9\n", true, false},
        {{0, 1}, "Registered with master server at 127.0.0.1:9\n", true, true},
        {{1, 0}, "", true, true},
    };
    for (const auto &step : steps)
    {
        net_packet_t *packet = PacketOf(step.answer);
        testing::internal::CaptureStdout();
        NET_Query_AddResponse(packet);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), step.printed);
        NET_FreePacket(packet);
        EXPECT_EQ(NET_Query_CheckAddedToMaster(&result), step.responded);
        if (step.responded)
        {
            EXPECT_EQ(result, step.registered);
        }
    }
}

// A reset forgets the registration an earlier run heard of.
TEST(MasterRegistration, AResetForgetsIt)
{
    net_packet_t *packet = PacketOf({0, 1});
    testing::internal::CaptureStdout();
    NET_Query_AddResponse(packet);
    testing::internal::GetCapturedStdout();
    NET_FreePacket(packet);
    boolean result = false;
    // Proves there is an answer to forget; without it the check after the reset could pass on a
    // state that was empty all along.
    ASSERT_TRUE(NET_Query_CheckAddedToMaster(&result));

    NET_Master_Reset();
    EXPECT_FALSE(NET_Query_CheckAddedToMaster(&result));
}

} // namespace
