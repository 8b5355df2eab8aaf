// Real RTF files: written by LibreOffice Writer from the .html/.fodt sources
// beside them, hand-written ones in the style of Word and WordPad, and one of
// ours (sifry_written.rtf) opened and saved again by LibreOffice.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "richtext/document_file.h"
#include "richtext/rtf.h"
#include "richtext_test_support.h"

namespace sifry {
namespace {

using test::FormatOf;
using test::ReadOrFail;
using test::Utf8;

RichDocument ReadFixture(const std::string& name) {
    const Outcome<std::string> bytes = ReadWholeFile(std::string(RICHTEXT_FIXTURE_DIR) + "/" + name);
    EXPECT_TRUE(bytes.ok()) << (bytes ? "" : bytes.failure().reason);
    if (!bytes) return {};
    EXPECT_EQ(KindOfDocument(bytes.value()), FileKind::Rtf) << name;
    const RichDocument document = DecodeDocument(bytes.value());
    EXPECT_TRUE(test::RunsAreWellFormed(document)) << name;
    return document;
}

CharFormat Format(std::string family, int halfPoints, bool bold = false, bool italic = false, bool underline = false,
                  std::optional<std::uint32_t> color = std::nullopt) {
    return CharFormat{std::move(family), halfPoints, bold, italic, underline, color};
}

TEST(RtfFixtures, LibreOfficeFormatting) {
    const RichDocument document = ReadFixture("libreoffice_formatting.rtf");
    EXPECT_EQ(Utf8(document.text), Utf8(U"Příliš žluťoučký kůň úpěl ďábelské ódy.\n"
                                        U"Tajná zpráva: sraz u staré hájovny v pátek o půlnoci.\n"
                                        U"ŠIFRA ČÍSLO DVĚ: ĚŠČŘŽÝÁÍÉÚŮ ěščřžýáíéúůňťď\n"
                                        U"Konec.\n"));
    const std::string serif = "Liberation Serif";
    EXPECT_EQ(FormatOf(document, U"Příliš"), Format(serif, 24));
    EXPECT_EQ(FormatOf(document, U"Tajná"), Format(serif, 24));
    EXPECT_EQ(FormatOf(document, U"sraz"), Format(serif, 24, true));
    EXPECT_EQ(FormatOf(document, U"staré"), Format(serif, 24, false, true));
    EXPECT_EQ(FormatOf(document, U"hájovny"), Format(serif, 24, false, false, true));
    EXPECT_EQ(FormatOf(document, U"pátek"), Format(serif, 24, false, false, false, 0xC00000));
    EXPECT_EQ(FormatOf(document, U"ŠIFRA"), Format("Liberation Mono", 32, false, false, false, 0x0000FF));
    EXPECT_EQ(FormatOf(document, U"ěščř"), Format("Liberation Mono", 32, false, false, false, 0x0000FF));
}

TEST(RtfFixtures, LibreOfficeStructure) {
    const RichDocument document = ReadFixture("libreoffice_structure.rtf");
    // The header, the footer and the footnote's text are not part of the body.
    EXPECT_EQ(Utf8(document.text), Utf8(U"Šifra č. 1 je tučná kurzíva.\n"
                                        U"První řádek\ndruhý řádek\tza tabulátorem\n"
                                        U"Zelené písmo DejaVu a podtržené.\n"
                                        U"Odkaz: příklad\n"
                                        U"Kůň\tĎábel\nÓdy\tÚpěl\n"
                                        U"Konec dokumentu.\n"));
    const std::string serif = "Liberation Serif";
    EXPECT_EQ(FormatOf(document, U"Šifra"), Format(serif, 24));
    EXPECT_EQ(FormatOf(document, U"tučná kurzíva"), Format(serif, 24, true, true));
    EXPECT_EQ(FormatOf(document, U"Zelené"), Format("DejaVu Sans", 40, false, false, false, 0x008000));
    EXPECT_EQ(FormatOf(document, U"podtržené"), Format(serif, 24, false, false, true));
    EXPECT_EQ(FormatOf(document, U"příklad"), Format(serif, 24, false, false, true, 0x000080));
    EXPECT_EQ(FormatOf(document, U"Úpěl"), Format(serif, 24));
}

TEST(RtfFixtures, WordStyle) {
    const RichDocument document = ReadFixture("word_style.rtf");
    EXPECT_EQ(Utf8(document.text), Utf8(U"Příliš žluťoučký kůň úpěl ďábelské ódy.\n"
                                        U"Tajná zpráva: sraz u staré hájovny v pátek — o půlnoci.\n"
                                        U"Café crème, Живо αβ € “uvozovky”\n"
                                        U"•\tPoložka seznamu\n"));
    EXPECT_EQ(FormatOf(document, U"Příliš"), Format("Calibri", 22));
    EXPECT_EQ(FormatOf(document, U"sraz"), Format("Calibri", 22, true));
    EXPECT_EQ(FormatOf(document, U"staré"), Format("Calibri", 22, false, true));
    EXPECT_EQ(FormatOf(document, U"hájovny"), Format("Calibri", 22, false, false, true));
    EXPECT_EQ(FormatOf(document, U"pátek"), Format("Calibri", 22, false, false, false, 0xC00000));
    EXPECT_EQ(FormatOf(document, U"Живо"), Format("Calibri", 32, false, false, false, 0x0000FF));
    EXPECT_EQ(FormatOf(document, U"Položka"), Format("Calibri", 22));
}

TEST(RtfFixtures, WordPadStyle) {
    const RichDocument document = ReadFixture("wordpad_style.rtf");
    EXPECT_EQ(Utf8(document.text), Utf8(U"Krátký text z WordPadu: tučný, kurzíva, podtržený.\n"
                                        U"červená a modrá slova\n"
                                        U"Живо è € \uFFFD konec\n"));
    EXPECT_EQ(FormatOf(document, U"Krátký"), Format("Calibri", 22));
    EXPECT_EQ(FormatOf(document, U"tučný"), Format("Calibri", 22, true));
    EXPECT_EQ(FormatOf(document, U"kurzíva"), Format("Calibri", 22, false, true));
    EXPECT_EQ(FormatOf(document, U"podtržený"), Format("Calibri", 22, false, false, true));
    EXPECT_EQ(FormatOf(document, U"červená"), Format("Calibri", 22, false, false, false, 0xFF0000));
    EXPECT_EQ(FormatOf(document, U"modrá"), Format("Calibri", 28, false, false, false, 0x004DBB));
    EXPECT_EQ(FormatOf(document, U" slova"), Format("Calibri", 22));
}

// Japanese as Word writes it: code page 932, a font with \fcharset128 and a
// name in Shift-JIS, each character as a lead and a trail byte escape.
TEST(RtfFixtures, WordJapanese) {
    const RichDocument document = ReadFixture("word_japanese.rtf");
    EXPECT_EQ(Utf8(document.text), Utf8(U"Tokyo 東京は中国ではない。\n"));
    EXPECT_EQ(FormatOf(document, U"東京"), Format("ＭＳ 明朝", 21, false, false, false, 0x0000FF));
    EXPECT_EQ(FormatOf(document, U"Tokyo"), Format("Times New Roman", 21));
}

// Lists as LibreOffice writes them: the list table is not text, the
// bullets come from OpenSymbol and Symbol (as U+F0B7), a character style
// after \* in the middle of a group, a nested table's fallback.
TEST(RtfFixtures, LibreOfficeList) {
    const RichDocument document = ReadFixture("libreoffice_list.rtf");
    EXPECT_EQ(Utf8(document.text), Utf8(U"Nákup:\n"
                                        U"•\tchléb\n"
                                        U"•\tmáslo\n"
                                        U"1.\tThe quick brown fox\n"
                                        U"a\tn\t\n"
                                        U"konec— ok-\u00A0xy\n"));
    EXPECT_EQ(FormatOf(document, U"quick"), Format("Liberation Serif", 24));
}

// LibreOffice read our output with every letter and format intact: its own
// save of our file reads back the same as our file.
TEST(RtfFixtures, OurFileResavedByLibreOffice) {
    const RichDocument ours = ReadFixture("sifry_written.rtf");
    const RichDocument resaved = ReadFixture("sifry_written_resaved_by_libreoffice.rtf");
    const std::u32string text =
        U"Příliš žluťoučký kůň úpěl ďábelské ódy.\n"
        U"Tajná zpráva: sraz u staré hájovny v pátek.\n"
        U"ŠIFRA\tČÍSLO DVĚ: ĚŠČŘŽÝÁÍÉÚŮ ěščřžýáíéúůňťď\n"
        U"Mimo kódovou stránku: Живо αβ \U0001F600 {závorky} \\lomítko\\ a € „uvozovky“";
    EXPECT_EQ(Utf8(ours.text), Utf8(text));
    // LibreOffice ends the last paragraph with a \par of its own.
    EXPECT_EQ(Utf8(resaved.text), Utf8(text + U"\n"));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            continue;  // LibreOffice formats its \par with the paragraph's font
        }
        ASSERT_EQ(test::FormatAt(resaved, i), test::FormatAt(ours, i)) << "character " << i;
    }
    const std::string mono = "Liberation Mono";
    EXPECT_EQ(FormatOf(resaved, U"Příliš"), Format(mono, 24));
    EXPECT_EQ(FormatOf(resaved, U"sraz"), Format(mono, 24, true));
    EXPECT_EQ(FormatOf(resaved, U"staré"), Format(mono, 24, false, true));
    EXPECT_EQ(FormatOf(resaved, U"hájovny"), Format(mono, 24, false, false, true));
    EXPECT_EQ(FormatOf(resaved, U"pátek"), Format(mono, 24, false, false, false, 0xC00000));
    EXPECT_EQ(FormatOf(resaved, U"ŠIFRA"), Format("Liberation Serif", 36, true, false, false, 0x0000FF));
}

}  // namespace
}  // namespace sifry
