// Name lookups with the real setup under Xvfb, in a network namespace of
// the test's own whose resolver file names a name server that never
// answers: the screen stays live meanwhile, Escape gives the lookup up at
// once, and a lookup that fails says why on the screen.

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "e2e_harness.h"
#include "netns_support.h"
#include "setup_e2e_fixture.h"

namespace
{

using setup_e2e::WindowTitle;

// Neither the default master's host nor any name that exists.
constexpr const char *kMasterName = "master.pelmy.test";

class LookupE2eTest : public setup_e2e::SetupE2eTest
{
  protected:
    ~LookupE2eTest() override
    {
        if (dns_ >= 0)
        {
            close(dns_);
        }
    }

    // The namespace with its silent name server: a socket on its port 53
    // that nobody reads, so that every query goes unanswered.
    // resolver_options are added to the resolver file. Skips the test where
    // namespaces cannot be made.
    void MakeNamespace(const std::string &resolver_options)
    {
        const std::string why = netns::WhyNoNamespaces();
        if (!why.empty())
        {
            GTEST_SKIP() << why;
        }
        ASSERT_TRUE(ns_.Make("nameserver 127.0.0.1\n" + resolver_options));
        ASSERT_TRUE(netns::InNamespace(ns_.name(), [this] { dns_ = OpenSilentNameServer(); }));
        ASSERT_GE(dns_, 0) << strerror(errno);
    }

    static int OpenSilentNameServer()
    {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(53);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0)
        {
            close(fd);
            return -1;
        }
        return fd;
    }

    // Setup for Gorv inside the namespace, its master setting a name.
    std::unique_ptr<E2eProgram> StartSetup()
    {
        InstallGames();
        std::vector<std::string> argv = ns_.In({setup_, "-game", "gorv"});
        const std::string program = argv.front();
        argv.erase(argv.begin());
        auto setup = StartAs(program, argv,
                             {"PELMY_MASTER_SERVER=" + std::string(kMasterName) + ":2342"});
        EXPECT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));
        return setup;
    }

    // Setup in the namespace, with the host name typed at "Connect to
    // address:" and Connect pressed.
    std::unique_ptr<E2eProgram> ConnectTo(const std::string &host)
    {
        auto setup = StartSetup();
        EXPECT_TRUE(setup->ClickCaption("Join a Network Game"));
        // the address box has the focus
        EXPECT_TRUE(setup->WaitForScreenText("Connect to address:"));
        setup->Key({"Return"});
        setup->Type(host);
        setup->Key({"Return", "F10"});
        return setup;
    }

    netns::ResolverNamespace ns_;
    int dns_ = -1;
};

TEST_F(LookupE2eTest, EscapeGivesUpALookupThatNeverEnds)
{
    MakeNamespace("");
    if (IsSkipped() || HasFatalFailure())
    {
        return;
    }
    auto setup = ConnectTo("games.pelmy.test");
    ASSERT_TRUE(setup->WaitForScreenText("Looking up games.pelmy.test..."));
    setup->Key({"Escape"});
    ASSERT_TRUE(setup->WaitForScreenTextGone("Looking up games.pelmy.test...", 1000));

    ASSERT_TRUE(setup->ClickCaption("Find server on Internet..."));
    ASSERT_TRUE(setup->WaitForScreenText("Looking up " + std::string(kMasterName) + "..."));
    // the screen is live: Escape closes the browser at once
    const auto before = std::chrono::steady_clock::now();
    setup->Key({"Escape"});
    ASSERT_TRUE(setup->WaitForScreenTextGone("Find Internet server", 1000));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    EXPECT_TRUE(setup->WaitForScreenText("Join multiplayer game"));
    EXPECT_TRUE(Record("response").empty());
}

TEST_F(LookupE2eTest, ALookupThatFailsSaysWhyOnTheScreen)
{
    MakeNamespace("options timeout:1 attempts:1\n");
    if (IsSkipped() || HasFatalFailure())
    {
        return;
    }
    auto setup = ConnectTo("games.pelmy.test");
    ASSERT_TRUE(setup->WaitForScreenText("Could not find the server games.pelmy.test:", 10000))
        << setup->ScreenText();
    setup->Key({"Escape"});
    ASSERT_TRUE(setup->WaitForScreenTextGone("Could not find the server"));

    ASSERT_TRUE(setup->ClickCaption("Find server on Internet..."));
    ASSERT_TRUE(setup->WaitForScreenText(
        "Could not find the master server " + std::string(kMasterName) + ":", 10000))
        << setup->ScreenText();
    EXPECT_TRUE(Record("response").empty());
}

} // namespace
