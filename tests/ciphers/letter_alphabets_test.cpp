/*
 * Checks three letter substitutions: the mirrored alphabet, an alphabet led by a key word, and the
 * right-hand neighbour on the keyboard. Each table case encodes folded text, compares it with the
 * expected cipher text and decodes that back to the folded text. The encoders are handed text that
 * is already folded, whereas the decoders fold their own input, which the last test checks
 * separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "ciphers/cp_text.h"
#include "ciphers/letter_alphabets.h"
#include "ciphers/text.h"

namespace sifry {
namespace {

using sifry_test::Cp;

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Texts as the command hands them over: folded.
Text Folded(std::string_view utf8) { return FoldCzech(Cp(utf8)); }

TEST(MirrorAlphabet, Table) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // Characters that are not letters after folding, such as digits, line ends, ä and §, pass
    // through in place. "chata" is encoded letter by letter, with C and H apart.
    const Case cases[] = {
        {"", ""},
        {"AHOJ", "ZSLQ"},
        {"Příliš žluťoučký kůň úpěl ďábelské ódy", "KIRORH AOFGLFXPB PFM FKVO WZYVOHPV LWB"},
        {"abcdefghijklmnopqrstuvwxyz", "ZYXWVUTSRQPONMLKJIHGFEDCBA"},
        {"chata", "XSZGZ"},
        {"1, 2!\r\nä\t§", "1, 2!\r\nä\t§"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(MirrorAlphabet(Folded(c.input)), Cp(c.expected));
        // Decoding restores the folded text, not the typed one, since case and Czech accents are
        // gone before encoding.
        EXPECT_EQ(DecodeMirrorAlphabet(Cp(c.expected)).value(), Folded(c.input));
    }
}

TEST(KeyWordAlphabet, Table) {
    struct Case {
        const char* key;
        const char* input;
        const char* expected;
    };
    // A letter is replaced by the one at its place in the key alphabet. For ZEBRA that is
    // ZEBRACDFGHIJ..., so A (place 0) gives Z, H (place 7) gives F, O (place 14) gives M and J
    // (place 9) gives H.
    const Case cases[] = {
        {"ZEBRA", "", ""},
        {"ZEBRA", "AHOJ", "ZFMH"},
        {"KOLOBEZKA", "Příliš žluťoučký kůň", "NQDHDR YHTSMTLGX GTJ"},
        // No key, or a key of the first letters: the alphabet itself.
        {"", "Ahoj", "AHOJ"},
        {"ABC", "Ahoj", "AHOJ"},
        {"ZEBRA", "1, 2!\r\nä", "1, 2!\r\nä"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.input);
        EXPECT_EQ(EncodeKeyWordAlphabet(Folded(c.input), c.key), Cp(c.expected));
        EXPECT_EQ(DecodeKeyWordAlphabet(Cp(c.expected), c.key).value(), Folded(c.input));
    }
    // Repeated key letters count once, so KOLOBEZKA contributes KOLBEZA before the unused letters
    // follow in order.
    EXPECT_EQ(KeyWordAlphabet("KOLOBEZKA"), "KOLBEZACDFGHIJMNPQRSTUVWXY");
    EXPECT_EQ(KeyWordAlphabet(std::string(10000, 'Q')), "QABCDEFGHIJKLMNOPRSTUVWXYZ");
}

TEST(KeyboardNeighbours, Table) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // Rows are those of a QWERTZ keyboard: QWERTZUIOP, ASDFGHJKL and YXCVBNM. A letter moves one
    // key to the right within its own row, so AHOJ gives SJPK.
    const Case cases[] = {
        {"", ""},
        {"AHOJ", "SJPK"},
        // The ends of the rows go round to their starts.
        {"P L M", "Q A Y"},
        {"QWERTZUIOP ASDFGHJKL YXCVBNM", "WERTZUIOPQ SDFGHJKLA XCVBNMY"},
        {"Příliš žluťoučký kůň", "QTOAOD UAIZPIVLX LIM"},
        {"1, 2!\r\nä", "1, 2!\r\nä"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(KeyboardNeighbours(Folded(c.input)), Cp(c.expected));
        EXPECT_EQ(DecodeKeyboardNeighbours(Cp(c.expected)).value(), Folded(c.input));
    }
}

// Each alphabet is a permutation of A..Z, so every letter comes back.
TEST(LetterAlphabets, EveryLetterComesBack) {
    const Text letters(kAlphabet);
    EXPECT_EQ(DecodeMirrorAlphabet(MirrorAlphabet(letters)).value(), letters);
    EXPECT_EQ(DecodeKeyboardNeighbours(KeyboardNeighbours(letters)).value(), letters);
    // The keys cover the unchanged alphabet, a single letter, repeated letters and a full
    // reversal, for which the key alphabet equals the mirrored one.
    for (const char* key : {"", "Z", "KOLOBEZKA", "ZYXWVUTSRQPONMLKJIHGFEDCBA"}) {
        EXPECT_EQ(DecodeKeyWordAlphabet(EncodeKeyWordAlphabet(letters, key), key).value(), letters) << key;
    }
}

// The decoders fold what they read: small and Czech letters count as capitals.
TEST(LetterAlphabets, DecodersFoldWhatTheyRead) {
    EXPECT_EQ(DecodeMirrorAlphabet(Cp("zslq")).value(), "AHOJ");
    EXPECT_EQ(DecodeKeyboardNeighbours(Cp("sjpk")).value(), "AHOJ");
    EXPECT_EQ(DecodeKeyWordAlphabet(Cp("zfmh"), "ZEBRA").value(), "AHOJ");
}

}  // namespace
}  // namespace sifry
