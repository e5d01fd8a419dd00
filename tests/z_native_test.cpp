/*
 * Pins down the zone allocator's rules on owners, tags, alignment, purging and fatal errors.
 * RefusingMalloc, installed with Z_SetHeapAllocator, plays a full heap for as long as
 * heap_refusals lasts. Fatal cases run in child processes, so the allocator and counter changed
 * there do not leak into other tests.
 */
#include "z_native.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "test_support.h"

namespace
{

int heap_refusals = 0;

// Refuses the next heap_refusals allocations, then behaves like malloc.
void *RefusingMalloc(size_t size)
{
    if (heap_refusals > 0)
    {
        --heap_refusals;
        return nullptr;
    }
    return malloc(size);
}

TEST(ZMalloc, SetsAndClearsTheOwner)
{
    // The owner is the caller's pointer variable: allocation stores the block's address in it and
    // freeing resets it to null.
    void *owner = nullptr;
    void *block = Z_Malloc(64, PU_STATIC, &owner);
    EXPECT_EQ(owner, block);
    memset(block, 0xAB, 64);
    Z_Free(block);
    EXPECT_EQ(owner, nullptr);
}

TEST(ZMalloc, TagZeroIsAccepted)
{
    Z_Free(Z_Malloc(1, 0, nullptr));
}

TEST(ZMalloc, BlocksAreAlignedForAnyType)
{
    void *block = Z_Malloc(3, PU_STATIC, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
    Z_Free(block);
}

TEST(ZMalloc, PurgesOldestCachedBlocksWhenTheHeapRunsOut)
{
    void *a = nullptr, *b = nullptr, *c = nullptr;
    Z_Malloc(100, PU_CACHE, &a);
    Z_Malloc(200, PU_CACHE, &b);
    Z_Malloc(300, PU_CACHE, &c);

    // Only the first attempt is refused. Purging a alone and retrying would succeed and leave b in
    // place, so a null b shows that enough bytes are released before the retry.
    heap_refusals = 1;
    Z_SetHeapAllocator(RefusingMalloc);
    // header plus 200 bytes needs both the 100- and the 200-byte block
    void *block = Z_Malloc(200, PU_STATIC, nullptr);
    // Removed before the checks, because a failing ASSERT_NE leaves the test at once and would
    // keep it installed for later ones.
    Z_SetHeapAllocator(nullptr);

    ASSERT_NE(block, nullptr);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_NE(c, nullptr);
    Z_Free(block);
    Z_Free(c);
}

TEST(ZMallocDeathTest, RejectsBadRequests)
{
    ScopedArgs args({"setup", "-nogui"});
    EXPECT_EXIT(Z_Malloc(8, PU_FREE, nullptr), testing::ExitedWithCode(255), "invalid tag: 4");
    EXPECT_EXIT(Z_Malloc(8, PU_NUM_TAGS, nullptr), testing::ExitedWithCode(255), "invalid tag: 9");
    EXPECT_EXIT(Z_Malloc(8, -1, nullptr), testing::ExitedWithCode(255), "invalid tag: -1");
    EXPECT_EXIT(Z_Malloc(8, PU_CACHE, nullptr), testing::ExitedWithCode(255),
                "Z_Malloc: an owner is required for purgable blocks");
}

TEST(ZMallocDeathTest, ExhaustedHeapWithNothingToPurgeIsFatal)
{
    ScopedArgs args({"setup", "-nogui"});
    EXPECT_EXIT(
        {
            heap_refusals = 1000;
            Z_SetHeapAllocator(RefusingMalloc);
            Z_Malloc(123, PU_STATIC, nullptr);
        },
        testing::ExitedWithCode(255), "Z_Malloc: failed on allocation of 123 bytes");
}

TEST(ZFreeDeathTest, RejectsForeignPointers)
{
    ScopedArgs args({"setup", "-nogui"});
    // The pointer lies in the middle of a zeroed block, so looking just before it for a header
    // reads owned memory that holds no ID.
    EXPECT_EXIT(
        {
            auto *foreign = static_cast<char *>(calloc(1, 256));
            Z_Free(foreign + 128);
        },
        testing::ExitedWithCode(255), "Z_Free: freed a pointer without ZONEID");
}

} // namespace
