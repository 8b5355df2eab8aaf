#include "cli/cli_memory.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#endif

namespace sifry::cli {

#if defined(__GLIBC__) && defined(__linux__)

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kHugePage = 2 * kMiB;
// Inputs below this gain too little to be worth the set-up.
constexpr std::size_t kSmallestPreparedInput = 4 * kMiB;
// About the most a command holds at once, in copies of its input (Morse
// code is some three times as long as its text, and is held twice).
constexpr std::size_t kCopiesAtOnce = 8;
constexpr std::size_t kLargestSetAside = 1024 * kMiB;

// Grows the heap by `bytes`, marks the whole huge pages of the new part
// for huge pages and frees it again, so that later allocations are carved
// from it. A block that did not come from growing the program break
// (another allocator, or the break could not grow) is left alone.
void SetAsideHugePageHeap(std::size_t bytes) {
    const auto programBreak = [] { return reinterpret_cast<std::uintptr_t>(sbrk(0)); };
    const std::uintptr_t breakBefore = programBreak();
    void* const block = std::malloc(bytes);
    const std::uintptr_t breakAfter = programBreak();
    if (block == nullptr) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    if (breakAfter > breakBefore && begin < breakAfter && begin + bytes <= breakAfter) {
        const std::uintptr_t from = (begin + kHugePage - 1) & ~(kHugePage - 1);
        const std::uintptr_t to = (begin + bytes) & ~(kHugePage - 1);
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
    std::free(block);
}

}  // namespace

void PrepareHeap(std::size_t expectedInputSize) {
    // Every block from the heap, however large, and freed memory kept there.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    if (expectedInputSize >= kSmallestPreparedInput) {
        SetAsideHugePageHeap(std::min(expectedInputSize, kLargestSetAside / kCopiesAtOnce) * kCopiesAtOnce);
    }
}

#else

void PrepareHeap(std::size_t) {}

#endif

}  // namespace sifry::cli
