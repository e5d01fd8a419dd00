/*
 * Checks NameLookup with resolver functions supplied by each test, so that success, failure and a
 * resolver that hangs can be produced at will. A case builds a lookup, waits on its descriptor
 * when a worker has to run, then calls Poll and reads the address, host or reason. The closing
 * case skips NameLookup and calls NET_LookupHost itself, so it depends on the machine's own name
 * setup.
 */
#include "net_lookup.h"

#include <semaphore>
#include <string>

#include <gtest/gtest.h>
#include <poll.h>

namespace
{

// Blocks until the lookup's descriptor says the worker has finished.
bool WaitForWorker(const NameLookup &lookup)
{
    pollfd fd = {lookup.fd(), POLLIN, 0};
    // poll counts ready descriptors: a timeout after 5000 ms gives 0 and an error gives -1, so
    // both return false and the caller's ASSERT fails.
    return poll(&fd, 1, 5000) == 1;
}

bool FindsTen(const std::string &host, std::string *numeric, std::string *)
{
    *numeric = host == "game.example" ? "10.0.0.7" : "";
    return !numeric->empty();
}

bool NeverFinds(const std::string &, std::string *, std::string *reason)
{
    *reason = "Temporary failure in name resolution";
    return false;
}

// Both start at zero, so an acquire blocks until the other thread releases. They live outside the
// test because the resolver still uses them after the lookup is destroyed.
std::binary_semaphore release_resolver{0}, resolver_returned{0};

bool BlockedResolver(const std::string &, std::string *numeric, std::string *)
{
    release_resolver.acquire();
    *numeric = "10.0.0.8";
    resolver_returned.release();
    return true;
}

bool MustNotRun(const std::string &, std::string *, std::string *)
{
    ADD_FAILURE() << "a numeric address was looked up";
    return false;
}

TEST(NetLookupTest, ANumericAddressIsDoneAtOnceWithoutAWorker)
{
    NameLookup lookup("10.1.2.3:2343", MustNotRun);
    EXPECT_EQ(lookup.fd(), -1);
    EXPECT_EQ(lookup.Poll(), NET_LOOKUP_DONE);
    EXPECT_EQ(lookup.address(), "10.1.2.3:2343");
    EXPECT_EQ(lookup.host(), "10.1.2.3");
}

TEST(NetLookupTest, ANameIsResolvedOnTheWorkerAndKeepsItsPort)
{
    struct
    {
        const char *address;
        const char *expected;
    } cases[] = {
        {"game.example:2343", "10.0.0.7:2343"},
        {"game.example", "10.0.0.7"},
    };
    for (const auto &c : cases)
    {
        // FindsTen compares against the bare name, so "game.example:2343" succeeds just when the
        // port is cut off before the call and put back on the result.
        NameLookup lookup(c.address, FindsTen);
        EXPECT_EQ(lookup.host(), "game.example");
        ASSERT_TRUE(WaitForWorker(lookup)) << c.address;
        EXPECT_EQ(lookup.Poll(), NET_LOOKUP_DONE) << c.address;
        EXPECT_EQ(lookup.address(), c.expected);
    }
}

TEST(NetLookupTest, AFailureCarriesTheResolversReason)
{
    NameLookup lookup("master.example:2342", NeverFinds);
    ASSERT_TRUE(WaitForWorker(lookup));
    EXPECT_EQ(lookup.Poll(), NET_LOOKUP_FAILED);
    EXPECT_EQ(lookup.reason(), "Temporary failure in name resolution");
    EXPECT_EQ(lookup.host(), "master.example");
}

TEST(NetLookupTest, AnEmptyHostFailsAtOnce)
{
    NameLookup lookup(":2342", MustNotRun);
    EXPECT_EQ(lookup.Poll(), NET_LOOKUP_FAILED);
    EXPECT_FALSE(lookup.reason().empty());
}

// The lookup is given up while the resolver is stuck: the destructor must
// not wait for it, and the worker's late result must land safely.
TEST(NetLookupTest, GivingUpDoesNotWaitForAStuckResolver)
{
    {
        NameLookup lookup("slow.example", BlockedResolver);
        EXPECT_EQ(lookup.Poll(), NET_LOOKUP_PENDING);
    }
    release_resolver.release();
    // Keeps the test alive until the late resolver has written its result.
    resolver_returned.acquire();
}

TEST(NetLookupTest, TheSystemResolverReadsTheHostsFile)
{
    std::string numeric, reason;
    ASSERT_TRUE(NET_LookupHost("localhost", &numeric, &reason)) << reason;
    EXPECT_EQ(numeric, "127.0.0.1");
}

} // namespace
