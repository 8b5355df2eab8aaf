#include "padding.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "swar.h"

namespace sifry {
namespace {

// A letter group never holds more letters than this.
constexpr int kMaxGroup = 100;
constexpr std::uint32_t kLetters = 26;
// 2^32 mod 26: the low products below this are rejected, which makes every
// letter exactly equally likely.
constexpr std::uint32_t kRejectBelow = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % kLetters);
// The same for the 16-bit pieces that FillLetters takes from a word.
static_assert((1u << 16) % kLetters == 16);

// The padding works through blocks of about this many output bytes.
constexpr std::size_t kLetterBlock = 4096;

// For every byte: 1 when the padding keeps it.
using KeepTable = std::array<unsigned char, 256>;

constexpr KeepTable MakeKeepTable(bool skipBlanks)
{
    KeepTable keep{};
    for (int c = 0; c < 256; ++c) {
        keep[c] = skipBlanks && IsBlank(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return keep;
}

constexpr KeepTable kKeepAll = MakeKeepTable(false);
constexpr KeepTable kKeepNonBlank = MakeKeepTable(true);

}  // namespace

LetterRandom::LetterRandom(std::uint64_t seed) : state_(seed) {}

LetterRandom LetterRandom::FromClock()
{
    const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return LetterRandom(wall ^ (steady * 0x9E3779B97F4A7C15ull));
}

// SplitMix64: one 64-bit word of state, fast and statistically sound.
std::uint64_t LetterRandom::NextWord()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Multiply-and-shift over the high 32 bits of a word, with rejection of the
// few products that would favour some letters.
unsigned char LetterRandom::RandomLetter()
{
    for (;;) {
        const auto word = static_cast<std::uint32_t>(NextWord() >> 32);
        const std::uint64_t product = std::uint64_t{word} * kLetters;
        if (static_cast<std::uint32_t>(product) >= kRejectBelow) {
            return static_cast<unsigned char>('a' + (product >> 32));
        }
    }
}

void LetterRandom::FillLetters(char* out, std::size_t count)
{
    // Four 16-bit pieces per word, each turned into a letter by multiply and
    // shift: piece * 26 / 65536. A word is used only when each piece is
    // outside the 16 of 65536 values that would favour some letters, which
    // keeps the letters exactly uniform and independent. Two pieces share one
    // multiplication in 32-bit lanes.
    constexpr std::uint64_t kPieces = 0x0000FFFF0000FFFFull;
    // The low 16 bits of a lane's product are 16 or more exactly when one of these is set.
    constexpr std::uint64_t kLowLaneUsable = 0x000000000000FFF0ull;
    constexpr std::uint64_t kHighLaneUsable = 0x0000FFF000000000ull;
    const auto usableLanes = [](std::uint64_t products) {
        return (products & kLowLaneUsable) != 0 && (products & kHighLaneUsable) != 0;
    };
    std::size_t i = 0;
    while (i < count) {
        const std::uint64_t word = NextWord();
        const std::uint64_t even = (word & kPieces) * kLetters;
        const std::uint64_t odd = ((word >> 16) & kPieces) * kLetters;
        const bool usable = usableLanes(even) && usableLanes(odd);
        if (!usable) [[unlikely]] {
            continue;
        }
        const char letters[4] = {
            static_cast<char>('a' + ((even >> 16) & 0xFF)),
            static_cast<char>('a' + ((odd >> 16) & 0xFF)),
            static_cast<char>('a' + ((even >> 48) & 0xFF)),
            static_cast<char>('a' + ((odd >> 48) & 0xFF)),
        };
        const std::size_t take = std::min<std::size_t>(4, count - i);
        if (take == 4) {
            std::memcpy(out + i, letters, 4);
        } else {
            std::memcpy(out + i, letters, take);
        }
        i += take;
    }
}

Text PadRandomLetters(std::string_view text, int count, bool skipBlanks, LetterRandom& random)
{
    // Letters beyond the group's capacity would be thrown away; they are not
    // drawn at all, so that a huge count cannot stall the program.
    const std::size_t letters = count <= 0 ? 0 : static_cast<std::size_t>(std::min(count, kMaxGroup));
    const std::size_t group = letters + 1;  // a character and its letters
    const KeepTable& keep = skipBlanks ? kKeepNonBlank : kKeepAll;

    const std::size_t kept = skipBlanks ? text.size() - detail::CountBlanks(text) : text.size();
    if (kept > std::numeric_limits<std::size_t>::max() / group) {
        throw std::length_error("PadRandomLetters: result too long");
    }
    Text result;
    result.reserve(kept * group);

    // A block of positions at a time: their letters, skipped blanks included,
    // are drawn in order, then every position writes its character and
    // letters into the staging buffer, moving on only when it is kept (a
    // skipped blank is overwritten by what follows; the slack holds the last).
    const std::size_t block = std::max<std::size_t>(1, kLetterBlock / group);
    std::array<char, kLetterBlock> drawn;
    std::array<char, kLetterBlock + kMaxGroup + 1> staging;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t start = 0; start < text.size(); start += block) {
        const std::size_t positions = std::min(block, text.size() - start);
        random.FillLetters(drawn.data(), positions * letters);
        const char* from = drawn.data();
        char* out = staging.data();
        for (std::size_t j = 0; j < positions; ++j) {
            const unsigned char c = in[start + j];
            out[0] = static_cast<char>(c);
            if (letters == 1) {
                out[1] = from[0];
            } else if (letters != 0) {
                std::memcpy(out + 1, from, letters);
            }
            from += letters;
            out += keep[c] * group;
        }
        result.append(staging.data(), static_cast<std::size_t>(out - staging.data()));
    }
    return result;
}

Text SkipCharacters(std::string_view stripped, int count)
{
    // A negative count would never advance; it keeps every character, as 0 does.
    const std::size_t step = static_cast<std::size_t>(std::max(count, 0)) + 1;
    const std::size_t n = stripped.size();
    Text result(n == 0 ? 0 : (n - 1) / step + 1, '\0');
    char* out = result.data();
    for (std::size_t i = 0; i < n; i += step) {
        *out++ = stripped[i];
    }
    return result;
}

}  // namespace sifry
