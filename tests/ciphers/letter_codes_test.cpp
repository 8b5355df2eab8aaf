/*
 * Runs five codes that write letters as groups of digits or dots through one set of tables. A Code
 * pairs an encoder with its decoder, so the same loop serves Polybius squares, the phone keypad,
 * the Polish cross and binary numbers. The first test encodes and then decodes the result, the
 * second gives decoders looser spellings, and the last two check where errors are reported and how
 * that place maps to a line and column.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ciphers/commands.h"
#include "ciphers/cp_text.h"
#include "ciphers/letter_codes.h"
#include "ciphers/text.h"

namespace sifry {
namespace {

using sifry_test::Cp;

using Encoder = std::function<Text(std::string_view)>;
using Decoder = std::function<Outcome<Text>(std::string_view)>;

// The encoder returns plain text, while the decoder returns an Outcome because cipher text can be
// malformed.
struct Code {
    const char* name;
    Encoder encode;
    Decoder decode;
};

// Polybius functions take a key as well, so lambdas fix it to give them the same one-argument
// shape as the others.
const Code kPolybius{"polybius", [](std::string_view s) { return EncodePolybius(s, ""); },
                     [](std::string_view s) { return DecodePolybius(s, ""); }};
const Code kPolybiusZebra{"polybius ZEBRA", [](std::string_view s) { return EncodePolybius(s, "ZEBRA"); },
                          [](std::string_view s) { return DecodePolybius(s, "ZEBRA"); }};
const Code kPhone{"phone", EncodePhoneKeypad, DecodePhoneKeypad};
const Code kCross{"polish-cross", EncodePolishCross, DecodePolishCross};
const Code kBinary{"binary", EncodeBinaryCode, DecodeBinaryCode};

// The folded input, the cipher text, and what the cipher text reads back as.
struct Case {
    // A reference to one of the constants above, which outlive the tables.
    const Code& code;
    const char* input;
    const char* expected;
    const char* decoded;
};

TEST(LetterCodes, Table) {
    // Polybius groups are row and column in a 5 by 5 square: H is the 8th letter, so 23. The
    // square has no Q and writes it as K, so Quido reads back as KUIDO. Phone groups repeat a key,
    // cross groups are a field number with one to three dots, and binary groups are the letter's
    // number, Z being 26 or 11010. The cross treats CH as one letter, 3..., unless a blank parts
    // it.
    const Case cases[] = {
        {kPolybius, "", "", ""},
        {kPolybius, "Ahoj", "11 23 35 25", "AHOJ"},
        {kPolybius, "Ahoj, světe!", "11 23 35 25 / 43 51 15 44 15", "AHOJ SVETE"},
        {kPolybius, "Quido", "31 45 24 14 35", "KUIDO"},
        {kPolybius, "vwxyz", "51 52 53 54 55", "VWXYZ"},
        {kPolybiusZebra, "Ahoj", "15 25 42 32", "AHOJ"},
        {kPolybiusZebra, "Zebra", "11 12 13 14 15", "ZEBRA"},
        {kPhone, "Ahoj", "2 44 666 5", "AHOJ"},
        {kPhone, "Čau, Pepo!", "222 2 88 / 7 33 7 666", "CAU PEPO"},
        {kPhone, "sz", "7777 9999", "SZ"},
        {kCross, "Ahoj", "1. 3.. 6. 4..", "AHOJ"},
        {kCross, "chata", "3... 1. 7... 1.", "CHATA"},
        {kCross, "Vrch", "8.. 7. 3...", "VRCH"},
        {kCross, "c h", "1... / 3..", "C H"},
        {kCross, "gxyz", "3. 9. 9.. 9...", "GXYZ"},
        {kBinary, "Ahoj", "00001 01000 01111 01010", "AHOJ"},
        {kBinary, "Z", "11010", "Z"},
        // Lines keep their ends, blanks between words count once, other
        // characters are left out with the words they leave empty.
        {kBinary, "a b\r\n\r\nc", "00001 / 00010\r\n\r\n00011", "A B\r\n\r\nC"},
        {kPhone, " a  - 12 b\t\r\n", "2 / 22\r\n", "A B\r\n"},
        {kPhone, "a\rb\nc", "2\r\n22\r\n222", "A\r\nB\r\nC"},
        {kPolybius, "123 ä §", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code.name << " " << c.input);
        const Text cipher = c.code.encode(FoldCzech(Cp(c.input)));
        EXPECT_EQ(cipher, Cp(c.expected));
        // Decodes what the encoder really produced, so both directions are tied together.
        const Outcome<Text> decoded = c.code.decode(cipher);
        // The streamed part is evaluated only when the assertion fails, so failure() is not asked
        // of a successful result.
        ASSERT_TRUE(decoded) << decoded.failure().reason;
        EXPECT_EQ(decoded.value(), Cp(c.decoded));
    }
    EXPECT_EQ(PolybiusSquare(""), "ABCDEFGHIJKLMNOPRSTUVWXYZ");
    // Q turns into K before the square is filled, so the key's first letter is K and K is missing
    // from the rest.
    EXPECT_EQ(PolybiusSquare("QUIDO"), "KUIDOABCEFGHJLMNPRSTVWXYZ");
}

// The forms people write the groups in.
TEST(LetterCodes, DecodersReadTheFormsPeopleWrite) {
    // Here the cipher text stands in the expected field; input stays empty and is not read.
    // Separators may be missing where groups can be told apart: binary is cut every five digits, a
    // phone group ends when the digit changes, and a cross group ends at the next digit. Dots may
    // separate Polybius groups but not cross groups, where they carry the letter. A phone 0 is a
    // word gap, and slashes at the edge of a line add no space.
    const Case cases[] = {
        {kPolybius, "", "11233525", "AHOJ"},
        {kPolybius, "", "11,23,35,25 // 43-51-15-44-15", "AHOJ SVETE"},
        {kPolybius, "", "11.23.35.25/43|51", "AHOJ SV"},
        {kPolybius, "", "  11  23  \t", "AH"},
        {kPhone, "", "44666", "HO"},
        {kPhone, "", "2-44-666-5 0 7777", "AHOJ S"},
        {kPhone, "", "2,44;666|5", "AHOJ"},
        {kCross, "", "1.3..6.4..", "AHOJ"},
        {kCross, "", "1.,3..-6. 4.. / 3...", "AHOJ CH"},
        {kBinary, "", "00001010000111101010", "AHOJ"},
        {kBinary, "", "00001-01000 / 01111", "AH O"},
        {kBinary, "", "/ 00001 /\r\n/", "A\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code.name << " " << c.expected);
        const Outcome<Text> decoded = c.code.decode(Cp(c.expected));
        ASSERT_TRUE(decoded) << decoded.failure().reason;
        EXPECT_EQ(decoded.value(), Cp(c.decoded));
    }
}

TEST(LetterCodes, MalformedGroupsAreErrorsWhereTheyStand) {
    struct ErrorCase {
        const Code& code;
        const char* text;
        std::size_t offset;
        const char* reasonPart;
    };
    // Offsets count from 0 in the cipher text, with CR and LF as two characters. An error about a
    // whole group points at its start: in "222777779" the five presses of 7 begin at 3. A wrong
    // digit is pointed at directly, as the 6 at offset 4 in "11 16".
    const ErrorCase cases[] = {
        {kPolybius, "11 123", 3, "lichý počet"}, {kPolybius, "11 16", 4, "„6“"},
        {kPolybius, "11\r\nx1", 4, "„x“"},       {kPhone, "2 2222", 2, "klávesa 2"},
        {kPhone, "44 1", 3, "klávese 1"},        {kPhone, "222777779", 3, "klávesa 7"},
        {kCross, "1. 3", 3, "chybí tečky"},      {kCross, "1. ..", 3, "číslo políčka"},
        {kCross, "0.", 0, "Políčko 0"},          {kCross, "9....", 0, "jen 3 písmena"},
        {kCross, "1.22.", 2, "chybí tečky"},     {kBinary, "00001 0001", 6, "pět číslic"},
        {kBinary, "00001 00000", 6, "číslo 0"},  {kBinary, "0000111111", 5, "číslo 31"},
        {kBinary, "00001 2", 6, "„2“"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code.name << " " << c.text);
        const Outcome<Text> decoded = c.code.decode(c.text);
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.failure().offset, c.offset);
        EXPECT_NE(decoded.failure().reason.find(c.reasonPart), std::string::npos) << decoded.failure().reason;
    }
}

// Line and column as the panel shows them, for the message.
TEST(LetterCodes, ErrorsNameTheirLineAndColumn) {
    const Text text = "11 23\r\n35 7";
    const Outcome<Text> decoded = DecodePolybius(text, "");
    ASSERT_FALSE(decoded);
    const PanelPosition position = PositionInPanel(text, *decoded.failure().offset);
    EXPECT_EQ(position.line, 2u);
    EXPECT_EQ(position.column, 4u);
}

}  // namespace
}  // namespace sifry
