/*
 * Hands out tagged memory blocks from the C heap, each behind a hidden header that links it into
 * the list of its tag. When the heap is exhausted, Z_Malloc frees blocks tagged PU_CACHE through
 * ClearCache and tries again. An owner pointer given at allocation follows the block: it is set to
 * the memory and reset to null when the block is purged or freed.
 */
#include "z_native.h"

#include <cstddef>
#include <cstdlib>

#include "i_system.h"

namespace
{

constexpr int ZONEID = 0x1d4a11;

// Aligned to the strictest standard type, which also rounds its size up, so the memory right after
// the header suits any ordinary type.
struct alignas(alignof(std::max_align_t)) memblock_t
{
    int id;
    int tag;
    int size;
    void **user;
    memblock_t *prev;
    memblock_t *next;
};

// One list per tag, newest block first.
memblock_t *allocated_blocks[PU_NUM_TAGS];

void *(*heap_alloc)(size_t) = malloc;

void Z_InsertBlock(memblock_t *block)
{
    block->prev = nullptr;
    block->next = allocated_blocks[block->tag];
    allocated_blocks[block->tag] = block;
    if (block->next != nullptr)
    {
        block->next->prev = block;
    }
}

void Z_RemoveBlock(memblock_t *block)
{
    if (block->prev == nullptr)
    {
        allocated_blocks[block->tag] = block->next;
    }
    else
    {
        block->prev->next = block->next;
    }
    if (block->next != nullptr)
    {
        block->next->prev = block->prev;
    }
}

// Frees cached blocks, oldest first, until at least bytes have been
// released. False when there was nothing to free.
bool ClearCache(long bytes)
{
    memblock_t *block = allocated_blocks[PU_CACHE];

    if (block == nullptr)
    {
        return false;
    }
    // New blocks go in at the head, so the last one is the oldest.
    while (block->next != nullptr)
    {
        block = block->next;
    }

    // Counts the blocks' own sizes without their headers. To release 60 bytes from blocks of 40,
    // two go: 60, then 20, then -20 ends the loop.
    while (block != nullptr && bytes > 0)
    {
        memblock_t *newer = block->prev;

        Z_RemoveBlock(block);
        if (block->user != nullptr)
        {
            *block->user = nullptr;
        }
        bytes -= block->size;
        free(block);
        block = newer;
    }
    return true;
}

} // namespace

void Z_SetHeapAllocator(void *(*heap_malloc)(size_t size))
{
    heap_alloc = heap_malloc != nullptr ? heap_malloc : malloc;
}

void *Z_Malloc(int size, int tag, void *user)
{
    if (tag < 0 || tag >= PU_NUM_TAGS || tag == PU_FREE)
    {
        I_Error("Z_Malloc: attempted to allocate a block with an invalid tag: %i", tag);
    }
    // A purge reports itself by clearing the owner's pointer; without an owner the caller would be
    // left holding freed memory.
    if (user == nullptr && tag >= PU_PURGELEVEL)
    {
        I_Error("Z_Malloc: an owner is required for purgable blocks");
    }
    if (size < 0)
    {
        I_Error("Z_Malloc: failed on allocation of %i bytes", size);
    }

    size_t total = sizeof(memblock_t) + static_cast<size_t>(size);
    auto *block = static_cast<memblock_t *>(heap_alloc(total));

    // Freed bytes need not be adjacent, so one purge may not be enough. Each failed try purges
    // more, until the allocation works or the cache is empty.
    while (block == nullptr)
    {
        if (!ClearCache(static_cast<long>(total)))
        {
            I_Error("Z_Malloc: failed on allocation of %i bytes", size);
        }
        block = static_cast<memblock_t *>(heap_alloc(total));
    }

    block->tag = tag;
    block->id = ZONEID;
    block->user = static_cast<void **>(user);
    block->size = size;
    // The tag must be set by now, since it chooses the list.
    Z_InsertBlock(block);

    void *result = block + 1;
    if (block->user != nullptr)
    {
        *block->user = result;
    }
    return result;
}

void Z_Free(void *ptr)
{
    // The header lies directly before the memory the caller holds.
    memblock_t *block = static_cast<memblock_t *>(ptr) - 1;

    if (block->id != ZONEID)
    {
        I_Error("Z_Free: freed a pointer without ZONEID");
    }
    if (block->tag != PU_FREE && block->user != nullptr)
    {
        *block->user = nullptr;
    }
    Z_RemoveBlock(block);
    block->id = 0;
    free(block);
}
