#include "ciphers/padding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "ciphers/byte_table.h"
#include "ciphers/swar.h"

namespace sifry {
namespace {

// A letter group never holds more letters than this.
constexpr int kMaxGroup = 100;
constexpr std::uint32_t kLetters = 26;
// 2^32 mod 26: the low products below this are rejected, which makes every
// letter exactly equally likely.
constexpr std::uint32_t kRejectBelow = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % kLetters);

// The padding works through blocks of about this many output bytes.
constexpr std::size_t kLetterBlock = 4096;

// For every byte: 1 when the padding keeps it.
using KeepTable = detail::ByteSet;

constexpr bool DropNothing(unsigned char) { return false; }
constexpr KeepTable kKeepAll = detail::KeepSet(DropNothing);

// Writes each position's character followed by its letters (taken in order
// from `drawn`), moving on only past a kept character; returns the bytes
// kept.
std::size_t PlaceGroups(const unsigned char* in, std::size_t positions, const char* drawn, std::size_t letters,
                        const KeepTable& keep, char* out) {
    char* const begin = out;
    for (std::size_t j = 0; j < positions; ++j) {
        const unsigned char c = in[j];
        out[0] = static_cast<char>(c);
        std::memcpy(out + 1, drawn, letters);
        drawn += letters;
        out += keep[c] * (letters + 1);
    }
    return static_cast<std::size_t>(out - begin);
}

// SplitMix64: one 64-bit word of state, fast and statistically sound.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// PlaceGroups for one letter per character: the character and its letter
// go out as one 2-byte store, so that each position costs a single store.
std::size_t PlacePairs(const unsigned char* in, std::size_t positions, const char* drawn, const KeepTable& keep,
                       char* out) {
    const auto* letters = reinterpret_cast<const unsigned char*>(drawn);
    char* const begin = out;
    for (std::size_t j = 0; j < positions; ++j) {
        const unsigned char c = in[j];
        const auto pair = static_cast<std::uint16_t>(
            std::endian::native == std::endian::little ? c | (letters[j] << 8) : (c << 8) | letters[j]);
        std::memcpy(out, &pair, sizeof pair);
        out += std::size_t{keep[c]} * 2;
    }
    return static_cast<std::size_t>(out - begin);
}

// Four random letters, one per byte. Four 11-bit pieces per word, one in
// each 16-bit lane, all multiplied by 26 at once (2047 * 26 still fits a
// lane): a lane's top five bits are then piece * 26 / 2048, a letter index.
// A word is used only when no piece is among the 20 of 2048 values
// (2048 mod 26) that would favour some letters, so the letters are exactly
// uniform and independent.
[[gnu::always_inline]] inline std::uint32_t DrawFourLetters(std::uint64_t& state) {
    constexpr std::uint64_t kLaneOnes = 0x0001000100010001ull;
    constexpr std::uint64_t kPieces = kLaneOnes * 0x07FF;
    constexpr std::uint64_t kRejected = (1u << 11) % kLetters;  // 20
    constexpr std::uint64_t kUsableBias = kLaneOnes * ((1u << 11) - kRejected);
    constexpr std::uint64_t kUsableBits = kLaneOnes * (1u << 11);
    for (;;) {
        const std::uint64_t products = (SplitMix64(state) & kPieces) * kLetters;
        // Each lane's low 11 bits are 20 or more exactly when adding 2028 carries into bit 11.
        if ((((products & kPieces) + kUsableBias) & kUsableBits) == kUsableBits) [[likely]] {
            // The four letter indexes, one per lane, packed into four bytes.
            std::uint64_t packed = (products >> 11) & (kLaneOnes * 0x1F);
            packed = (packed | (packed >> 8)) & 0x0000FFFF0000FFFFull;
            packed = (packed | (packed >> 16)) & 0xFFFFFFFFull;
            return static_cast<std::uint32_t>(packed) + 0x61616161u;  // + 'a' in each byte
        }
    }
}

}  // namespace

LetterRandom::LetterRandom(std::uint64_t seed) : state_(seed) {}

LetterRandom LetterRandom::FromClock() {
    const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return LetterRandom(wall ^ (steady * 0x9E3779B97F4A7C15ull));
}

std::uint64_t LetterRandom::NextWord() { return SplitMix64(state_); }

// Multiply-and-shift over the high 32 bits of a word, with rejection of the
// few products that would favour some letters.
unsigned char LetterRandom::RandomLetter() {
    for (;;) {
        const auto word = static_cast<std::uint32_t>(NextWord() >> 32);
        const std::uint64_t product = std::uint64_t{word} * kLetters;
        if (static_cast<std::uint32_t>(product) >= kRejectBelow) {
            return static_cast<unsigned char>('a' + (product >> 32));
        }
    }
}

void LetterRandom::FillLetters(char* out, std::size_t count) {
    // The state lives in a local while the letters are written: stored through
    // `out` (a char pointer may alias it) it would be reloaded every round.
    std::uint64_t state = state_;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const std::uint32_t letters = DrawFourLetters(state);
        std::memcpy(out + i, &letters, 4);
    }
    if (i < count) {
        // The last few letters come from one more draw; the rest of it is unused.
        const std::uint32_t letters = DrawFourLetters(state);
        char bytes[4];
        std::memcpy(bytes, &letters, 4);
        std::memcpy(out + i, bytes, count - i);
    }
    state_ = state;
}

Text PadRandomLetters(std::string_view text, int count, bool skipBlanks, LetterRandom& random) {
    // Letters beyond the group's capacity would be thrown away; they are not
    // drawn at all, so that a huge count cannot stall the program.
    const std::size_t letters = count <= 0 ? 0 : static_cast<std::size_t>(std::min(count, kMaxGroup));
    if (letters == 0) {
        return skipBlanks ? StripBlanks(text) : Text(text);
    }
    const std::size_t group = letters + 1;  // a character and its letters
    const KeepTable& keep = skipBlanks ? detail::kKeepNonBlank : kKeepAll;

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
        const std::size_t written =
            letters == 1 ? PlacePairs(in + start, positions, drawn.data(), keep, staging.data())
                         : PlaceGroups(in + start, positions, drawn.data(), letters, keep, staging.data());
        result.append(staging.data(), written);
    }
    return result;
}

Text SkipCharacters(std::string_view stripped, int count) {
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
