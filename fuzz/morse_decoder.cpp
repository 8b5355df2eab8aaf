// Morse in both directions on arbitrary bytes.
//
// Properties:
// - "Morse -> Latin" gives, for every terminator (any byte but "." and "-"),
//   exactly the decoding of the group before it (capped at 10 marks), and
//   the marks after the last terminator as if one followed; the callback
//   sees exactly the unmatched groups, in order, each as it is written to
//   the output.
// - "Latin -> Morse" writes only ".", "-" and "/".
// - Letters, digits, spaces and line breaks survive encoding and decoding as
//   plain small letters, every space and CR as one space, LF lost, with no
//   unmatched group.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/morse.h"
#include "ciphers/text.h"
#include "fuzz_check.h"

namespace {

constexpr std::size_t kMaxMarks = 10;

bool IsMark(unsigned char c) { return c == '.' || c == '-'; }

// The whole-text decoder rebuilt from the one-group decoder.
std::string ReferenceDecode(std::string_view text, std::vector<std::string>& unmatched) {
    std::string out;
    std::string group;
    for (const char ch : text) {
        if (IsMark(static_cast<unsigned char>(ch))) {
            if (group.size() < kMaxMarks) group.push_back(ch);
            continue;
        }
        const std::string lookedUp = group + "/";
        bool matched = true;
        const std::string piece = sifry::MorseToChar(lookedUp, &matched);
        if (!matched) {
            FUZZ_CHECK(piece == lookedUp);
            unmatched.push_back(lookedUp);
        } else {
            FUZZ_CHECK(group.size() <= 5);
            FUZZ_CHECK(piece.size() == 1 || piece == "ch");
        }
        out += piece;
        group.clear();
    }
    if (!group.empty()) {
        const std::string lookedUp = group + "/";
        bool matched = true;
        out += sifry::MorseToChar(lookedUp, &matched);
        if (!matched) unmatched.push_back(lookedUp);
    }
    return out;
}

void CheckDecoder(std::string_view text) {
    std::vector<std::string> seen;
    const std::string decoded =
        sifry::MorseToLatin(text, [&seen](std::string_view lookedUp) { seen.emplace_back(lookedUp); });
    std::vector<std::string> expectedUnmatched;
    const std::string expected = ReferenceDecode(text, expectedUnmatched);
    FUZZ_CHECK(decoded == expected);
    FUZZ_CHECK(seen == expectedUnmatched);

    // Without a callback the text is the same.
    FUZZ_CHECK(sifry::MorseToLatin(text) == decoded);
}

void CheckEncoder(std::string_view text) {
    const std::string morse = sifry::LatinToMorse(text);
    for (const char ch : morse) {
        FUZZ_CHECK(ch == '.' || ch == '-' || ch == '/');
    }
    std::size_t expectedSize = 0;
    for (const char ch : text) expectedSize += sifry::CharToMorse(static_cast<unsigned char>(ch)).size();
    FUZZ_CHECK(morse.size() == expectedSize);
}

// Letters, digits, spaces, CR and LF from the input; the rest dropped.
std::string EncodableText(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const unsigned char folded = sifry::FoldCzechChar(c);
        if (sifry::IsAsciiUpper(folded) || sifry::IsDigit(c) || c == ' ' || c == sifry::kCr || c == sifry::kLf) {
            out.push_back(ch);
        }
    }
    return out;
}

void CheckRoundTrip(std::string_view text) {
    const std::string plain = EncodableText(text);
    std::string expected;
    for (const char ch : plain) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == sifry::kCr) {
            expected.push_back(' ');
        } else if (c != sifry::kLf) {
            const unsigned char folded = sifry::FoldCzechChar(c);
            expected.push_back(static_cast<char>(sifry::IsAsciiUpper(folded) ? folded - 'A' + 'a' : c));
        }
    }
    std::size_t unmatched = 0;
    const std::string decoded =
        sifry::MorseToLatin(sifry::LatinToMorse(plain), [&unmatched](std::string_view) { ++unmatched; });
    FUZZ_CHECK(unmatched == 0);
    FUZZ_CHECK(decoded == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDecoder(text);
    CheckEncoder(text);
    CheckRoundTrip(text);
    return 0;
}
