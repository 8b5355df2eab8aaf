// Decoders of the ciphers that substitute or reorder bytes in one pass:
// Morse, reversal, pair swap, letter shift, padding, neighbour letters and
// letters to numbers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "ciphers/byte_table.h"
#include "ciphers/decode_line_ends.h"
#include "ciphers/decoders.h"
#include "ciphers/reorder.h"
#include "ciphers/swar.h"

namespace sifry {
namespace {

constexpr int kAlphabet = 26;
// The padding never writes more letters per character than this.
constexpr int kMaxPadding = 100;
constexpr std::string_view kCrLf = "\r\n";

using detail::FindLineEndByte;
using detail::HasLineEnds;
using detail::IsLineEndByte;

unsigned char At(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// Length of the line end at `i`: 2 for CR LF, 1 for a lone CR or LF.
std::size_t LineEndLength(std::string_view text, std::size_t i) {
    return At(text, i) == kCr && i + 1 < text.size() && At(text, i + 1) == kLf ? 2 : 1;
}

// The letter index 0..25 of a folded byte, or -1.
int LetterIndex(unsigned char c) {
    const unsigned char folded = FoldCzechChar(c);
    return IsAsciiUpper(folded) ? folded - 'A' : -1;
}

char Letter(int index) { return static_cast<char>('A' + index); }

Failure At(std::size_t offset, std::string reason) { return Failure{std::move(reason), offset}; }

}  // namespace

Outcome<Text> DecodeMorse(std::string_view text, const UnmatchedGroupHandler& onUnmatched) {
    return MorseToLatin(text, onUnmatched);
}

Outcome<Text> DecodeReverse(std::string_view text) {
    Text reversed = ReverseText(text);
    std::size_t next = FindLineEndByte(reversed, 0);
    if (next == reversed.size()) {
        return reversed;
    }
    // Each CR LF of the text stands reversed as LF CR; a run of m line ends
    // becomes m - 1 (at least one) CR LF.
    Text out;
    out.reserve(reversed.size());
    std::size_t from = 0;
    while (next < reversed.size()) {
        out.append(reversed, from, next - from);
        std::size_t lineEnds = 0;
        while (next < reversed.size() && IsLineEndByte(At(reversed, next))) {
            next += At(reversed, next) == kLf && next + 1 < reversed.size() && At(reversed, next + 1) == kCr
                        ? std::size_t{2}
                        : std::size_t{1};
            ++lineEnds;
        }
        for (std::size_t k = std::max<std::size_t>(lineEnds - 1, 1); k > 0; --k) {
            out.append(kCrLf);
        }
        from = next;
        next = FindLineEndByte(reversed, next);
    }
    out.append(reversed, from, std::string_view::npos);
    return out;
}

Outcome<Text> DecodeSwap(std::string_view text) {
    return detail::CountBlanks(text) == 0 ? SwapPairs(text) : SwapPairs(StripBlanks(text));
}

Outcome<Text> DecodeShift(std::string_view text, int count) {
    const auto back = static_cast<int>((std::int64_t{count} % kAlphabet + kAlphabet) % kAlphabet);
    detail::ByteMap map = detail::IdentityMap();
    for (int c = 0; c < 256; ++c) {
        const int letter = LetterIndex(static_cast<unsigned char>(c));
        if (letter >= 0) {
            map[static_cast<std::size_t>(c)] =
                static_cast<unsigned char>(Letter((letter - back + kAlphabet) % kAlphabet));
        }
    }
    return detail::MapBytes(text, map);
}

Outcome<Text> DecodePad(std::string_view text, int count) {
    if (count <= 0) {
        return Text(text);
    }
    const auto skip = static_cast<std::size_t>(std::min(count, kMaxPadding));
    Text out;
    out.reserve(text.size() / (skip + 1) + 2);
    if (!HasLineEnds(text)) {
        out.resize((text.size() + skip) / (skip + 1));
        char* o = out.data();
        for (std::size_t i = 0; i < text.size(); i += skip + 1) {
            *o++ = text[i];
        }
        return out;
    }
    // Kept line ends come in runs: the CR and the LF of one line end were
    // kept one after the other, each shown by the panel as a line end.
    std::size_t keptLineEnds = 0;
    auto flushLineEnds = [&] {
        for (std::size_t k = (keptLineEnds + 1) / 2; k > 0; --k) {
            out.append(kCrLf);
        }
        keptLineEnds = 0;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsLineEndByte(At(text, i))) {
            ++keptLineEnds;
            i += LineEndLength(text, i);
        } else {
            flushLineEnds();
            out.push_back(text[i++]);
        }
        for (std::size_t s = 0; s < skip && i < text.size(); ++s) {
            i += IsLineEndByte(At(text, i)) ? LineEndLength(text, i) : 1;
        }
    }
    flushLineEnds();
    return out;
}

Outcome<Text> DecodeNeighbours(std::string_view text) {
    Text out;
    out.reserve(text.size() / 2 + 1);
    for (std::size_t i = 0; i < text.size();) {
        const int left = LetterIndex(At(text, i));
        if (left < 0) {
            out.push_back(text[i++]);
            continue;
        }
        if (i + 1 >= text.size()) {
            return At(i, "Písmenu na konci textu chybí druhý soused.");
        }
        const int right = LetterIndex(At(text, i + 1));
        if (right < 0) {
            return At(i, std::string("Za písmenem „") + Letter(left) + "“ chybí druhý soused.");
        }
        if ((right - left + kAlphabet) % kAlphabet != 2) {
            return At(i, std::string("Dvojice „") + Letter(left) + Letter(right) +
                             "“ nejsou sousedé žádného písmene abecedy.");
        }
        out.push_back(Letter((left + 1) % kAlphabet));
        i += 2;
    }
    return out;
}

Outcome<Text> DecodeNumbers(std::string_view text) {
    Text out;
    out.reserve(text.size() / 2 + 1);
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = At(text, i);
        if (IsDigit(c)) {
            std::size_t end = i;
            int value = 0;
            while (end < text.size() && IsDigit(At(text, end))) {
                value = std::min(value * 10 + (At(text, end) - '0'), 1000);
                ++end;
            }
            const std::string digits(text.substr(i, std::min<std::size_t>(end - i, 6)));
            if (end - i > 2 || value < 1 || value > kAlphabet || c == '0') {
                return At(i, "Číslo „" + digits + "“ není pořadí písmene v abecedě (1 až 26).");
            }
            if (end >= text.size() || text[end] != ',') {
                return At(end, "Za číslem „" + digits + "“ chybí čárka.");
            }
            out.push_back(Letter(value - 1));
            i = end + 1;
            continue;
        }
        const int letter = LetterIndex(c);
        if (letter >= 0 && letter < 10) {
            if (i + 1 >= text.size() || text[i + 1] != ',') {
                return At(i + 1, std::string("Za písmenem „") + Letter(letter) + "“ chybí čárka.");
            }
            out.push_back(static_cast<char>('0' + letter));
            i += 2;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace sifry
