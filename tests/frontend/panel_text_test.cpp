// Conversions between UTF-8 or an opened document and a panel's text.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ciphers/cp1250.h"
#include "ciphers/panel_model.h"
#include "frontend/panel_text.h"

using namespace std::string_literals;
using namespace sifry::frontend;

namespace {

using Converted = sifry::Outcome<sifry::Text>;

// The converted text; none on a failure.
std::optional<sifry::Text> TextOf(const Converted& converted) {
    if (!converted) return std::nullopt;
    return converted.value();
}

// The failure's reason; empty when the text converted.
std::string ErrorOf(const Converted& converted) { return converted ? "" : converted.failure().reason; }

TEST(PanelText, Utf8InputBecomesPanelText) {
    struct Case {
        std::string utf8;
        std::string panel;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"Příliš", "P\xF8\xEDli\x9A"},
        {"a\nb\r\nc\rd\n\re", "a\r\nb\r\nc\r\nd\r\n\r\ne"},
        {"\xEF\xBB\xBF"
         "ab",
         "ab"},
        {"ab\0\xFF"s, "ab"},
        {"\xC2\x81\xC2\x83\xC2\x88\xC2\x90\xC2\x98", "\x81\x83\x88\x90\x98"},
        {"€„", "\x80\x84"},
    };
    for (const Case& c : cases) {
        Converted converted = Utf8ToPanelText(c.utf8);
        ASSERT_TRUE(converted) << c.utf8 << ": " << ErrorOf(converted);
        EXPECT_EQ(converted.value(), c.panel);
    }
    // A BOM counts only at the start; elsewhere U+FEFF has no byte.
    EXPECT_EQ(ErrorOf(Utf8ToPanelText("ab\xEF\xBB\xBF")),
              "line 1, column 3: character U+FEFF has no code-page-1250 form");
}

TEST(PanelText, PanelTextBecomesUtf8WithLf) {
    EXPECT_EQ(PanelTextToUtf8("P\xF8\xEDli\x9A\r\n\r\nx\r\n"), "Příliš\n\nx\n");
    EXPECT_EQ(PanelTextToUtf8("\x81\xA4"), "\xC2\x81\xC2\xA4");
}

TEST(PanelText, DocumentToPanelTextNamesPosition) {
    Converted ok = DocumentToPanelText(U"Žluť\nkůň\n");
    ASSERT_TRUE(ok) << ErrorOf(ok);
    EXPECT_EQ(ok.value(), "\x8Elu\x9D\r\nk\xF9\xF2\r\n");

    Converted bad = DocumentToPanelText(U"ab\ncd\nxyā");
    EXPECT_FALSE(bad);
    EXPECT_EQ(ErrorOf(bad), "line 3, column 3: character U+0101 has no code-page-1250 form");

    // The panel ends at a NUL; a character after it cannot fail.
    Converted nul = DocumentToPanelText(std::u32string(U"ab") + U'\0' + U"ā");
    ASSERT_TRUE(nul);
    EXPECT_EQ(nul.value(), "ab");
}

TEST(PanelText, PanelTextToDocumentForSaving) {
    sifry::RichDocument document = PanelTextToDocument(
        "\x8E"
        "a\r\n\r\nb\r\n");
    EXPECT_EQ(document.text, U"\u017Da\n\nb\n");
    EXPECT_TRUE(document.runs.empty());
}

// The conversions take shortcuts (eight plain bytes at a time, a table for
// two-byte characters); on random mixes of every kind of piece they must
// agree with the plain library conversions, errors and positions included.
TEST(PanelText, FastConversionsAgreeWithTheLibrary) {
    const std::vector<std::string> pieces = {
        "a",
        "Hello, world",
        "\r",
        "\n",
        "\r\n",
        "\n\r",
        "ř",
        "Ž",
        "€",
        "„",
        "\xC2\x81",
        "ā",
        "中",
        "😀",
        "\xFF",
        "\xC3",
        "\xE2\x82",
        "\xC0\x80",
        "\xED\xA0\x80",
        "\x80",
        "\t",
        "abcdefgh",
    };
    std::mt19937 random(20240601);
    for (int round = 0; round < 3000; ++round) {
        std::string utf8;
        std::size_t count = random() % 24;
        for (std::size_t i = 0; i < count; ++i) utf8 += pieces[random() % pieces.size()];
        SCOPED_TRACE(::testing::PrintToString(utf8));

        std::string unified;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
            unified += utf8[i] == '\r' ? '\n' : utf8[i];
        }
        sifry::Utf8Error error;
        std::optional<sifry::Text> expected = sifry::Utf8ToCp1250(unified, &error);
        Converted converted = Utf8ToPanelText(utf8);
        ASSERT_EQ(converted.ok(), expected.has_value()) << ErrorOf(converted);
        if (expected) {
            ASSERT_EQ(converted.value(), sifry::NormalizeLineEnds(*expected));
            std::string lf;
            const sifry::Text& text = converted.value();
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
                lf += text[i];
            }
            ASSERT_EQ(PanelTextToUtf8(converted.value()), sifry::Cp1250ToUtf8(lf));
        } else {
            ASSERT_EQ(ErrorOf(converted), PositionError(error.line, error.column, error.character));
        }
    }
}

// Standard input arrives in pieces of any size: cut anywhere (inside a
// character, a CR LF pair, the BOM, an invalid sequence, after the NUL), and
// even byte by byte, it must convert exactly as when it comes whole, errors
// and their positions included.
TEST(PanelText, InputInPiecesConvertsAsWhole) {
    const std::vector<std::string> inputs = {
        "",
        "\xEF\xBB\xBF"
        "ab",
        "\xEF\xBB",
        "P\xC5\x99\xC3\xADli\xC5\xA1 \xE2\x80\x9Ep\xC4\x9Bt\xE2\x80\x9C\r\nd\xC3\xA1l\rx\n\ry\n",
        "a\r",
        "\r\n\r\n\r\r\n\n",
        "ab\0\xFF\xFF",
        "ok\nok\r\nab\xC5",
        "ok\r\nk\xC5\xAF\xC5\x88 \xC4\x81",
        "line\r\nx\xF0\x9F\x98\x80",
        "a\rb\xC3(",
        "\x80\x80",
        "ab\r\n\x80\x80",
        "\xEF\xBB\xBF\xEF\xBB\xBF",
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(::testing::PrintToString(input));
        const Converted whole = Utf8ToPanelText(input);
        const auto expectSame = [&whole](const Converted& converted) {
            ASSERT_EQ(TextOf(converted), TextOf(whole));
            ASSERT_EQ(ErrorOf(converted), ErrorOf(whole));
        };
        for (std::size_t cut = 0; cut <= input.size(); ++cut) {
            SCOPED_TRACE(cut);
            Utf8PanelReader reader;
            reader.Add(std::string_view(input).substr(0, cut));
            reader.Add(std::string_view(input).substr(cut));
            expectSame(reader.Finish());
        }
        Utf8PanelReader bytewise;
        for (const char c : input) bytewise.Add(std::string_view(&c, 1));
        expectSame(bytewise.Finish());
    }
}

// Positions of errors far into an input that comes in many pieces.
TEST(PanelText, ErrorPositionsCountAcrossPieces) {
    std::string input;
    for (int i = 0; i < 5000; ++i) input += i % 2 == 0 ? "řádek\r\n" : "další\r";
    input += "abcčā";
    Utf8PanelReader reader;
    for (std::size_t at = 0; at < input.size(); at += 4093) {
        reader.Add(std::string_view(input).substr(at, 4093));
    }
    const Converted converted = reader.Finish();
    EXPECT_FALSE(converted);
    EXPECT_EQ(ErrorOf(converted), "line 5001, column 5: character U+0101 has no code-page-1250 form");
    EXPECT_EQ(ErrorOf(Utf8ToPanelText(input)), ErrorOf(converted));
}

// Output goes out in pieces: whatever their size, a CR LF pair is never
// split (it would become CR LF, or CR and LF, instead of one LF).
TEST(PanelText, OutputInPiecesConvertsAsWhole) {
    const std::vector<std::string> texts = {
        "", "P\xF8\xEDli\x9A\r\n\r\nx\r\n", "\r\r\r\n\n\r", "ab\r", "\x80\x84\x81\xFF\r\n\x9A",
    };
    for (const std::string& text : texts) {
        const std::string whole = PanelTextToUtf8(text);
        for (std::size_t pieceSize = 0; pieceSize <= text.size() + 1; ++pieceSize) {
            SCOPED_TRACE(::testing::PrintToString(text) + " in pieces of " + std::to_string(pieceSize));
            std::string joined;
            EXPECT_TRUE(PanelTextToUtf8Pieces(text, pieceSize, [&joined](std::string_view piece) {
                joined += piece;
                return true;
            }));
            EXPECT_EQ(joined, whole);
        }
    }
    // A refused piece stops the rest.
    int pieces = 0;
    EXPECT_FALSE(PanelTextToUtf8Pieces("abcdef", 2, [&pieces](std::string_view) { return ++pieces < 2; }));
    EXPECT_EQ(pieces, 2);
}

TEST(PanelText, PanelTextToUtf8TakesEveryByte) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        std::size_t count = random() % 40;
        for (std::size_t i = 0; i < count; ++i) {
            const auto r = random() % 6;
            bytes += r == 0 ? '\r' : r == 1 ? '\n' : static_cast<char>(random() % 256);
        }
        std::string lf;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
            lf += bytes[i];
        }
        ASSERT_EQ(PanelTextToUtf8(bytes), sifry::Cp1250ToUtf8(lf)) << ::testing::PrintToString(bytes);
    }
}

}  // namespace
