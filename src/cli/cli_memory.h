// How sifry-cli sets up the heap for one run over one text.
#pragma once

#include <cstddef>
#include <string_view>

namespace sifry::cli {

// What sifry-cli says, with exit status 1, when the text does not fit in
// the memory it may use.
inline constexpr std::string_view kOutOfMemoryMessage =
    "sifry-cli: Not enough memory: the text is too large for the memory available\n";

// A run passes the text through a few buffers the size of the whole text,
// one after the other. This keeps freed memory for the next buffer instead
// of handing it back to the system (which would fault the next one in page
// by page), and, for an input of `expectedInputSize` bytes (0: unknown),
// sets aside heap for it backed by transparent huge pages where the system
// grants them on request. Only speed changes: every allocation still comes
// from the ordinary allocator. Does nothing outside glibc on Linux.
void PrepareHeap(std::size_t expectedInputSize);

}  // namespace sifry::cli
