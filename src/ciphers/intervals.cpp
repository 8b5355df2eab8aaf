#include "intervals.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "text.h"

namespace sifry {
namespace {

// The model holds this many letter sets, one per letter at most.
constexpr int kMaxSets = 26;
constexpr int kAlphabet = 26;
constexpr signed char kDropped = -1;

// For every byte, the set it joins under `count` sets, or kDropped: letter
// index x joins set k when floor(26k/count) <= x < floor(26(k+1)/count);
// digits join the first set; everything else is dropped.
std::array<signed char, 256> MakeSetTable(int count)
{
    std::array<signed char, 256> table;
    table.fill(kDropped);
    for (int k = 0; k < count; ++k) {
        const int first = kAlphabet * k / count;
        const int end = kAlphabet * (k + 1) / count;
        for (int x = first; x < end; ++x) {
            table['A' + x] = static_cast<signed char>(k);
        }
    }
    for (int c = '0'; c <= '9'; ++c) {
        table[c] = 0;
    }
    return table;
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
    const auto table = MakeSetTable(sets);

    std::array<std::size_t, kMaxSets> sizes{};
    for (const char c : prepared) {
        const signed char k = table[static_cast<unsigned char>(c)];
        if (k != kDropped) {
            ++sizes[static_cast<std::size_t>(k)];
        }
    }
    std::vector<Text> result(static_cast<std::size_t>(sets));
    std::array<char*, kMaxSets> out{};
    for (std::size_t k = 0; k < result.size(); ++k) {
        result[k].resize(sizes[k]);
        out[k] = result[k].data();
    }
    for (const char c : prepared) {
        const signed char k = table[static_cast<unsigned char>(c)];
        if (k != kDropped) {
            *out[static_cast<std::size_t>(k)]++ = c;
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
