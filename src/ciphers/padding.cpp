#include "padding.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace sifry {
namespace {

// A letter group never holds more letters than this.
constexpr int kMaxGroup = 100;
constexpr std::uint32_t kLetters = 26;
// 2^32 mod 26: the low products below this are rejected, which makes every
// letter exactly equally likely.
constexpr std::uint32_t kRejectBelow = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % kLetters);
// The same for the 16-bit pieces that FillLetters takes from a word.
constexpr std::uint32_t kRejectBelow16 = (1u << 16) % kLetters;

// Random letters are drawn for this many letters' worth of positions at a time.
constexpr std::size_t kLetterBlock = 8192;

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
    // shift; the 16 of 65536 values that would favour some letters are
    // rejected. Every store happens, the position only moves on for a letter.
    const auto letter = [](std::uint64_t word, unsigned piece, std::size_t& accepted) {
        const auto product = static_cast<std::uint32_t>((word >> (16 * piece)) & 0xFFFF) * kLetters;
        accepted = (product & 0xFFFF) >= kRejectBelow16 ? 1 : 0;
        return static_cast<char>('a' + (product >> 16));
    };
    std::size_t i = 0;
    std::size_t accepted = 0;
    while (i + 4 <= count) {
        const std::uint64_t word = NextWord();
        for (unsigned piece = 0; piece < 4; ++piece) {
            out[i] = letter(word, piece, accepted);
            i += accepted;
        }
    }
    while (i < count) {
        const std::uint64_t word = NextWord();
        for (unsigned piece = 0; piece < 4 && i < count; ++piece) {
            out[i] = letter(word, piece, accepted);
            i += accepted;
        }
    }
}

Text PadRandomLetters(std::string_view text, int count, bool skipBlanks, LetterRandom& random)
{
    // Letters beyond the group's capacity would be thrown away; they are not
    // drawn at all, so that a huge count cannot stall the program.
    const std::size_t letters = count <= 0 ? 0 : static_cast<std::size_t>(std::min(count, kMaxGroup));
    const KeepTable& keep = skipBlanks ? kKeepNonBlank : kKeepAll;

    std::size_t kept = 0;
    for (const char c : text) {
        kept += keep[static_cast<unsigned char>(c)];
    }
    if (kept > std::numeric_limits<std::size_t>::max() / (letters + 1) - 1) {
        throw std::length_error("PadRandomLetters: result too long");
    }
    const std::size_t size = kept * (letters + 1);
    // Every position writes its character and letters; only a kept one moves
    // the output on, so a skipped blank is overwritten by what follows. The
    // slack holds the last, possibly skipped, group.
    Text result(size + letters + 1, '\0');
    char* out = result.data();

    // The letters of every position, skipped blanks included, are drawn in
    // order a block at a time.
    const std::size_t block = std::max<std::size_t>(1, kLetterBlock / std::max<std::size_t>(letters, 1));
    std::vector<char> drawn(letters == 0 ? 0 : block * letters);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t start = 0; start < text.size(); start += block) {
        const std::size_t positions = std::min(block, text.size() - start);
        random.FillLetters(drawn.data(), positions * letters);
        const char* group = drawn.data();
        for (std::size_t j = 0; j < positions; ++j) {
            const unsigned char c = in[start + j];
            out[0] = static_cast<char>(c);
            if (letters == 1) {
                out[1] = group[0];
            } else if (letters != 0) {
                std::memcpy(out + 1, group, letters);
            }
            group += letters;
            out += keep[c] * (letters + 1);
        }
    }
    result.resize(size);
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
