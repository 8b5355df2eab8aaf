#include "intervals.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "byte_table.h"
#include "text.h"

namespace sifry {
namespace {

// The model holds this many letter sets, one per letter at most.
constexpr int kMaxSets = 26;
constexpr int kAlphabet = 26;
// The slot of a byte that joins no set.
constexpr std::uint8_t kDropped = kMaxSets;

using SetTable = std::array<std::uint8_t, 256>;

// For every byte, the set it joins under `count` sets, or kDropped: letter
// index x joins set k when floor(26k/count) <= x < floor(26(k+1)/count);
// digits join the first set; everything else is dropped.
SetTable MakeSetTable(int count)
{
    SetTable table;
    table.fill(kDropped);
    for (int k = 0; k < count; ++k) {
        const int first = kAlphabet * k / count;
        const int end = kAlphabet * (k + 1) / count;
        for (int x = first; x < end; ++x) {
            table['A' + x] = static_cast<std::uint8_t>(k);
        }
    }
    for (int c = '0'; c <= '9'; ++c) {
        table[c] = 0;
    }
    return table;
}

using SlotCounts = std::array<std::size_t, kMaxSets + 1>;

// How many bytes go to each slot. Four interleaved tallies keep runs of the
// same slot from waiting on one another.
SlotCounts CountSlots(std::string_view text, const SetTable& table)
{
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

}  // namespace

const std::string_view kLetterSetSeparator = "--------------------------------------------";

Text InterleaveIntervals(std::string_view source, int count)
{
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

std::vector<Text> SplitLetterSets(std::string_view prepared, int count)
{
    if (count <= 0) {
        return {};
    }
    // Beyond 26 some letters would belong to no set the model can hold.
    const int sets = std::min(count, kMaxSets);
    const SetTable table = MakeSetTable(sets);
    const SlotCounts counts = CountSlots(prepared, table);

    // Every byte is stored through the pointer of its slot; dropped bytes land
    // in a scratch chunk that is reused, so the loop has no branch.
    std::vector<Text> result(static_cast<std::size_t>(sets));
    std::array<char*, kMaxSets + 1> out{};
    for (std::size_t k = 0; k < result.size(); ++k) {
        result[k].resize(counts[k]);
        out[k] = result[k].data();
    }
    std::array<char, detail::kChunk> dropped;
    for (std::size_t at = 0; at < prepared.size(); at += detail::kChunk) {
        const std::size_t end = std::min(at + detail::kChunk, prepared.size());
        out[kDropped] = dropped.data();
        for (std::size_t i = at; i < end; ++i) {
            const char c = prepared[i];
            *out[table[static_cast<unsigned char>(c)]]++ = c;
        }
    }
    return result;
}

std::vector<Text> LetterSetLines(const std::vector<Text>& sets)
{
    static constexpr std::string_view kLineEnd = "\n\r";  // LF first, then CR
    Text separator;
    separator.reserve(kLetterSetSeparator.size() + kLineEnd.size());
    separator.append(kLetterSetSeparator).append(kLineEnd);

    std::vector<Text> lines;
    lines.reserve(2 * sets.size() + 1);
    lines.push_back(separator);
    for (const Text& set : sets) {
        Text line;
        line.reserve(set.size() + kLineEnd.size());
        line.append(set).append(kLineEnd);
        lines.push_back(std::move(line));
        lines.push_back(separator);
    }
    return lines;
}

}  // namespace sifry
