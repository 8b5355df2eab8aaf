/*
 * Checks that the rail fence cipher and its decoder undo each other, first on fixed texts and then
 * over a sweep of lengths and rail counts. Each table row is run in both directions, so it pins
 * the cipher and the decoder at once. Counts that make no real fence, down to INT_MIN and up to
 * INT_MAX, must return the text as it is.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ciphers/rail_fence.h"
#include "ciphers/text.h"

namespace sifry {
namespace {

TEST(RailFence, Table) {
    struct Case {
        const char* input;
        int rails;
        const char* expected;
    };
    const Case cases[] = {
        {"", 3, ""},
        {"AHOJSVETE", 3, "ASEHJVTOE"},
        {"WEAREDISCOVEREDFLEEATONCE", 3, "WECRLTEERDSOEEFEAOCAIVDEN"},
        {"ABCDEFGHIJ", 4, "AGBFHCEIDJ"},
        {"ABCDEFGHIJ", 2, "ACEGIBDFHJ"},
        {"ahoj svete", 2, "ao vthjsee"},
        // One rail, none, or fewer than none: the text as it is.
        {"ABCDEF", 1, "ABCDEF"},
        {"ABCDEF", 0, "ABCDEF"},
        {"ABCDEF", -7, "ABCDEF"},
        {"ABCDEF", INT_MIN, "ABCDEF"},
        // As many rails as letters or more: down once, the text as it is.
        {"ABCDEF", 6, "ABCDEF"},
        {"ABCDEF", 7, "ABCDEF"},
        {"ABCDEF", INT_MAX, "ABCDEF"},
        {"ABCDEF", 5, "ABCDFE"},
        {"AB", 2, "AB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.input << " rails " << c.rails);
        EXPECT_EQ(RailFence(c.input, c.rails), c.expected);
        EXPECT_EQ(DecodeRailFence(c.expected, c.rails).value(), c.input);
    }
}

TEST(RailFence, EveryCountOnEveryLengthReadsBack) {
    std::string text;
    for (int length = 0; length < 40; ++length) {
        for (int rails = -1; rails < 45; ++rails) {
            EXPECT_EQ(DecodeRailFence(RailFence(text, rails), rails).value(), text) << length << " " << rails;
        }
        // The character is added after the inner loop, so the text holds exactly length characters
        // while it is tested, starting from none. Even lengths add a to t and odd ones ! to G, so
        // none repeats and no line end, which the decoder would drop, gets in.
        text.push_back(static_cast<char>(length % 2 == 0 ? 'a' + length / 2 : ' ' + length));
    }
}

TEST(RailFence, TheDecoderLeavesOutLineEndsOfACopiedCipherText) {
    EXPECT_EQ(DecodeRailFence("ASE\r\nHJVT\nOE", 3).value(), "AHOJSVETE");
}

}  // namespace
}  // namespace sifry
