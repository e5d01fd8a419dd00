#ifndef Z_NATIVE_H
#define Z_NATIVE_H

#include <cstddef>

// Purpose tags of zone blocks. Tags from PU_PURGELEVEL up may be purged
// when the heap runs out, so they need an owner to tell.
enum
{
    PU_STATIC = 1,
    PU_SOUND,
    PU_MUSIC,
    PU_FREE,
    PU_LEVEL,
    PU_LEVSPEC,
    PU_PURGELEVEL,
    PU_CACHE,
    PU_NUM_TAGS
};

// Allocates size bytes (not cleared) with the given tag. When user is
// given, *user is set to the block, and cleared again if the block is
// purged or freed. Ends the program through I_Error on a bad tag or when
// the heap stays exhausted after purging the cache.
void *Z_Malloc(int size, int tag, void *user);

// Releases a block from Z_Malloc; anything else ends the program.
void Z_Free(void *ptr);

// Replaces the heap allocation Z_Malloc uses (nullptr restores malloc),
// so that callers can exercise what happens when the heap runs out.
void Z_SetHeapAllocator(void *(*heap_malloc)(size_t size));

#endif
