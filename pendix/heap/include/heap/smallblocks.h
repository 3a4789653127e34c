#pragma once
// The program's own heap for small blocks: the global operator new and delete of the
// executable that links this library (plain, array, sized and nothrow; the aligned forms
// stay the standard library's). A start at full stores makes and frees hundreds of
// thousands of small blocks (records, their texts, the watch lists' entries) on the
// thread that started the program; those come from spans of one block size each, in
// one room reserved once, with no lock and no atomic operation. Other threads, larger
// blocks and a build with a sanitizer go to malloc.
#include <cstddef>

namespace pendix::heap {

// The largest block the room serves; larger ones come from malloc.
inline constexpr std::size_t kLargestSmallBlock = 1024;

// False in a build with a sanitizer: its own allocator checks every block there.
bool replaced();

// Makes the calling thread the one whose small blocks come from the room; main calls it
// before anything else starts a thread. Until then every block comes from malloc, and a
// later call from another thread changes nothing.
void serveSmallBlocksOnThisThread();

// The size of p's block when it lies in the room, else 0.
std::size_t blockSizeOf(const void* p);

// How many spans have been given a block size so far; they are never given back.
std::size_t spansTaken();

}  // namespace pendix::heap
