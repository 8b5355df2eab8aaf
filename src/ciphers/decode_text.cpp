// Decoders of the ciphers that substitute or reorder bytes in one pass:
// reversal, pair swap, letter shift, padding and neighbour letters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "ciphers/byte_table.h"
#include "ciphers/decode_layout.h"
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
using detail::LineEndLength;

unsigned char At(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The letter index 0..25 of a folded byte, or -1.
int LetterIndex(unsigned char c) {
    const unsigned char folded = FoldCzechChar(c);
    return IsAsciiUpper(folded) ? folded - 'A' : -1;
}

char Letter(int index) { return static_cast<char>('A' + index); }

Failure At(std::size_t offset, std::string reason) { return Failure{std::move(reason), offset}; }

}  // namespace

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

namespace {

bool IsAsciiLetter(unsigned char c) { return IsAsciiUpper(c) || IsAsciiLower(c); }

Failure NotALetter(std::string_view text, std::size_t i) {
    return At(i, "Na místě vloženého písmene stojí znak " + detail::QuotedByte(At(text, i)) + ".");
}

Failure LettersMissing(std::size_t end) { return At(end, "Za posledním znakem chybí vložená písmena."); }

// The padding as the cipher wrote it, blanks kept: every kept character
// followed by `skip` letters. A line end the padding wrote alone (CR or LF)
// is one character; the CR and the LF of one line end are kept in turn, so
// the panel shows them as two line ends, which give one CR LF again.
Outcome<Text> PadAsWritten(std::string_view text, std::size_t skip) {
    Text out;
    out.reserve(text.size() / (skip + 1) + 2);
    std::size_t keptLineEnds = 0;
    std::size_t runStart = 0;
    auto flushLineEnds = [&]() -> std::optional<Failure> {
        if (keptLineEnds % 2 != 0) return At(runStart, "Konec řádku tu nestojí tak, jak ho proložení píše.");
        for (std::size_t k = keptLineEnds / 2; k > 0; --k) out.append(kCrLf);
        keptLineEnds = 0;
        return std::nullopt;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsLineEndByte(At(text, i))) {
            if (keptLineEnds == 0) runStart = i;
            ++keptLineEnds;
            i += LineEndLength(text, i);
        } else {
            if (std::optional<Failure> odd = flushLineEnds()) return *odd;
            out.push_back(text[i++]);
        }
        for (std::size_t s = 0; s < skip; ++s) {
            if (i >= text.size()) return LettersMissing(text.size());
            if (!IsAsciiLetter(At(text, i))) return NotALetter(text, i);
            ++i;
        }
    }
    if (std::optional<Failure> odd = flushLineEnds()) return *odd;
    return out;
}

// The padding written with blanks dropped, as one long line, which the
// person pasting it broke into lines or groups: blanks are layout.
Outcome<Text> PadWithoutLayout(std::string_view text, std::size_t skip) {
    Text out;
    out.reserve(text.size() / (skip + 1) + 2);
    std::size_t position = 0;  // among the bytes that are not blanks
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = At(text, i);
        if (IsBlank(c)) continue;
        if (position++ % (skip + 1) == 0) {
            out.push_back(static_cast<char>(c));
        } else if (!IsAsciiLetter(c)) {
            return NotALetter(text, i);
        }
    }
    if (position % (skip + 1) != 0) return LettersMissing(text.size());
    return out;
}

}  // namespace

Outcome<Text> DecodePad(std::string_view text, int count) {
    if (count <= 0) {
        return Text(text);
    }
    const auto skip = static_cast<std::size_t>(std::min(count, kMaxPadding));
    // Blanks that do not stand where the cipher keeps characters, or line
    // ends that do not come in pairs, are the layout of a pasted text.
    Outcome<Text> written = PadAsWritten(text, skip);
    if (written) return written;
    Outcome<Text> laidOut = PadWithoutLayout(text, skip);
    if (laidOut) return laidOut;
    return written.failure().offset.value_or(0) >= laidOut.failure().offset.value_or(0) ? written.failure()
                                                                                        : laidOut.failure();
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

}  // namespace sifry
