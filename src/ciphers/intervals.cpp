#include "ciphers/intervals.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "ciphers/byte_table.h"
#include "ciphers/text.h"

namespace sifry {
namespace {

// The model holds this many letter sets, one per letter at most.
constexpr int kMaxSets = 26;
constexpr int kAlphabet = 26;
// Ends every letter-set line: LF first, then CR.
constexpr std::string_view kLineEnd = "\n\r";
// The slot of a byte that joins no set.
constexpr std::uint8_t kDropped = kMaxSets;

using SetTable = std::array<std::uint8_t, 256>;

// For every byte, the set it joins under `count` sets, or kDropped: letter
// index x joins set k when floor(26k/count) <= x < floor(26(k+1)/count);
// digits join the first set; everything else is dropped.
SetTable MakeSetTable(int count) {
    SetTable table;
    table.fill(kDropped);
    for (int k = 0; k < count; ++k) {
        const int first = kAlphabet * k / count;
        const int end = kAlphabet * (k + 1) / count;
        for (int x = first; x < end; ++x) {
            table[static_cast<std::size_t>('A' + x)] = static_cast<std::uint8_t>(k);
        }
    }
    for (unsigned char c = '0'; c <= '9'; ++c) {
        table[c] = 0;
    }
    return table;
}

using SlotCounts = std::array<std::size_t, kMaxSets + 1>;

// How many bytes go to each slot. Four interleaved tallies keep runs of the
// same slot from waiting on one another.
SlotCounts CountSlots(std::string_view text, const SetTable& table) {
    std::array<SlotCounts, 4> tallies{};
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++tallies[0][table[in[i]]];
        ++tallies[1][table[in[i + 1]]];
        ++tallies[2][table[in[i + 2]]];
        ++tallies[3][table[in[i + 3]]];
    }
    for (; i < n; ++i) {
        ++tallies[0][table[in[i]]];
    }
    SlotCounts counts{};
    for (const auto& tally : tallies) {
        for (std::size_t k = 0; k < counts.size(); ++k) {
            counts[k] += tally[k];
        }
    }
    return counts;
}

// Stores every byte through the pointer of its slot, advancing that pointer.
// Dropped bytes land in a scratch chunk that is reused, so the loop has no
// branch.
void Scatter(std::string_view text, const SetTable& table, std::array<char*, kMaxSets + 1>& out) {
    std::array<char, detail::kChunk> dropped;
    for (std::size_t at = 0; at < text.size(); at += detail::kChunk) {
        const std::size_t end = std::min(at + detail::kChunk, text.size());
        out[kDropped] = dropped.data();
        for (std::size_t i = at; i < end; ++i) {
            const char c = text[i];
            *out[table[static_cast<unsigned char>(c)]]++ = c;
        }
    }
}

// Up to this many sets, the write positions of a chunk fit in one register.
constexpr int kMaxPackedSets = 5;
constexpr std::size_t kPackedChunk = 2048;
constexpr unsigned kFieldBits = 12;  // holds 0..2048
constexpr std::uint64_t kFieldMask = (1u << kFieldBits) - 1;

// For few sets, the per-chunk positions (or counts) of all slots live in one
// 64-bit word, 12 bits per slot. A pointer or counter per set kept in memory,
// loaded and stored for every byte, makes runs of one set wait on each other;
// the word in a register does not. Dropped bytes take slot `sets`: for five
// sets its field is the word's top four bits, which may wrap; it only ever
// indexes the dropped staging area, which is never kept.
using PackedSlots = std::array<std::uint8_t, 256>;

PackedSlots MakePackedSlots(const SetTable& table, int sets) {
    PackedSlots slotOf = table;
    for (auto& slot : slotOf) {
        slot = slot == kDropped ? static_cast<std::uint8_t>(sets) : slot;
    }
    return slotOf;
}

constexpr std::size_t Field(std::uint64_t word, int slot) {
    return static_cast<std::size_t>((word >> (static_cast<unsigned>(slot) * kFieldBits)) & kFieldMask);
}

SlotCounts CountPacked(const unsigned char* in, std::size_t size, const PackedSlots& slotOf, int sets) {
    SlotCounts counts{};
    for (std::size_t at = 0; at < size; at += kPackedChunk) {
        const std::size_t n = std::min(kPackedChunk, size - at);
        std::uint64_t fields = 0;
        for (std::size_t i = 0; i < n; ++i) {
            fields += std::uint64_t{1} << (slotOf[in[at + i]] * kFieldBits);
        }
        for (int k = 0; k < sets; ++k) {
            counts[static_cast<std::size_t>(k)] += Field(fields, k);
        }
    }
    return counts;
}

// Splits the text a chunk at a time into per-set staging areas, then appends
// each area to its set.
void SplitPacked(const unsigned char* in, std::size_t size, const PackedSlots& slotOf, int sets,
                 std::vector<Text>& result) {
    std::array<char, (kMaxPackedSets + 1) * kPackedChunk> staging;
    for (std::size_t at = 0; at < size; at += kPackedChunk) {
        const std::size_t n = std::min(kPackedChunk, size - at);
        std::uint64_t positions = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char c = in[at + i];
            const unsigned slot = slotOf[c];
            staging[slot * kPackedChunk + Field(positions, static_cast<int>(slot))] = static_cast<char>(c);
            positions += std::uint64_t{1} << (slot * kFieldBits);
        }
        for (int k = 0; k < sets; ++k) {
            result[static_cast<std::size_t>(k)].append(staging.data() + static_cast<std::size_t>(k) * kPackedChunk,
                                                       Field(positions, k));
        }
    }
}

}  // namespace

const std::string_view kLetterSetSeparator = "--------------------------------------------";

Text InterleaveIntervals(std::string_view source, int count) {
    const std::size_t length = source.size();
    // A count of 1 or less (0 and below would divide by zero) or of L or more
    // leaves every interval at most one character long: the text is unchanged.
    if (count <= 1 || static_cast<std::size_t>(count) >= length) {
        return Text(source);
    }
    const auto n = static_cast<std::size_t>(count);
    const std::size_t q = length / n;
    const std::size_t r = length % n;
    Text result(length, '\0');
    char* out = result.data();
    const char* in = source.data();
    // Pass i writes the i-th character of each interval; interval k starts at
    // q*k + min(k, r). The last pass (i == q) only reaches the first r intervals.
    for (std::size_t i = 0; i < q; ++i) {
        std::size_t start = i;
        for (std::size_t k = 0; k < n; ++k) {
            *out++ = in[start];
            start += q + (k < r ? 1 : 0);
        }
    }
    std::size_t start = q;
    for (std::size_t k = 0; k < r; ++k) {
        *out++ = in[start];
        start += q + 1;
    }
    return result;
}

std::vector<Text> SplitLetterSets(std::string_view prepared, int count) {
    if (count <= 0) {
        return {};
    }
    // Beyond 26 some letters would belong to no set the model can hold.
    const int sets = std::min(count, kMaxSets);
    const SetTable table = MakeSetTable(sets);
    const auto* in = reinterpret_cast<const unsigned char*>(prepared.data());
    const bool packed = sets <= kMaxPackedSets;
    const PackedSlots slotOf = MakePackedSlots(table, sets);
    const SlotCounts counts = packed ? CountPacked(in, prepared.size(), slotOf, sets) : CountSlots(prepared, table);

    // Each set is sized exactly once, with room for the line end that
    // LetterSetLines adds in place.
    std::vector<Text> result(static_cast<std::size_t>(sets));
    for (std::size_t k = 0; k < result.size(); ++k) {
        result[k].reserve(counts[k] + kLineEnd.size());
    }
    if (packed) {
        SplitPacked(in, prepared.size(), slotOf, sets, result);
        return result;
    }
    std::array<char*, kMaxSets + 1> out{};
    for (std::size_t k = 0; k < result.size(); ++k) {
        result[k].resize(counts[k]);
        out[k] = result[k].data();
    }
    Scatter(prepared, table, out);
    return result;
}

namespace {

// The separator, then each line from `makeLine(set)` followed by the separator.
template <typename Sets, typename MakeLine>
std::vector<Text> JoinWithSeparators(Sets& sets, MakeLine makeLine) {
    Text separator;
    separator.reserve(kLetterSetSeparator.size() + kLineEnd.size());
    separator.append(kLetterSetSeparator).append(kLineEnd);

    std::vector<Text> lines;
    lines.reserve(2 * sets.size() + 1);
    lines.push_back(separator);
    for (auto& set : sets) {
        lines.push_back(makeLine(set));
        lines.push_back(separator);
    }
    return lines;
}

}  // namespace

std::vector<Text> LetterSetLines(const std::vector<Text>& sets) {
    return JoinWithSeparators(sets, [](const Text& set) {
        Text line;
        line.reserve(set.size() + kLineEnd.size());
        line.append(set).append(kLineEnd);
        return line;
    });
}

std::vector<Text> LetterSetLines(std::vector<Text>&& sets) {
    // SplitLetterSets leaves room for the line end, so nothing is copied.
    return JoinWithSeparators(sets, [](Text& set) { return std::move(set.append(kLineEnd)); });
}

}  // namespace sifry
