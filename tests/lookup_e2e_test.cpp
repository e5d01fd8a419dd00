// Name lookups with the real setup under Xvfb, in a network namespace of
// the test's own whose resolver file names a name server that never
// answers: the screen stays live meanwhile, Escape gives the lookup up at
// once, and a lookup that fails says why on the screen.

#include <chrono>
#include <string>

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
    // The namespace with its silent name server; resolver_options are
    // added to its resolver file. Skips the test where namespaces cannot be
    // made.
    void MakeNamespace(const std::string &resolver_options)
    {
        const std::string why = netns::WhyNoNamespaces();
        if (!why.empty())
        {
            GTEST_SKIP() << why;
        }
        ASSERT_TRUE(ns_.Make("nameserver 127.0.0.1\n" + resolver_options));
        dns_ = std::make_unique<netns::Child>(ns_.In({SILENT_DNS_BINARY}));
        ASSERT_TRUE(dns_->WaitFor("ready"));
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

    netns::ResolverNamespace ns_;
    std::unique_ptr<netns::Child> dns_;
};

TEST_F(LookupE2eTest, EscapeGivesUpALookupThatNeverEnds)
{
    MakeNamespace("");
    if (IsSkipped() || HasFatalFailure())
    {
        return;
    }
    auto setup = StartSetup();
    ASSERT_TRUE(setup->ClickCaption("Join a Network Game"));

    // the address box has the focus
    ASSERT_TRUE(setup->WaitForScreenText("Connect to address:"));
    setup->Key({"Return"});
    setup->Type("games.pelmy.test");
    setup->Key({"Return", "F10"});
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
    auto setup = StartSetup();
    ASSERT_TRUE(setup->ClickCaption("Join a Network Game"));
    ASSERT_TRUE(setup->WaitForScreenText("Connect to address:"));
    setup->Key({"Return"});
    setup->Type("games.pelmy.test");
    setup->Key({"Return", "F10"});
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
