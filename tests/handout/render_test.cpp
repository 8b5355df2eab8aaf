// Each format of a handout checked with real tools: pdfinfo, pdffonts and
// pdftotext for PDF, the PNG's header, xmllint for SVG; and the font's
// glyphs for every printable character of code page 1250.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ciphers/commands.h"
#include "ciphers/cp1250.h"
#include "handout/cairo_render.h"
#include "handout/handout_file.h"
#include "handout/layout.h"
#include "handout/svg.h"
#include "row_output.h"
#include "support/child_process.h"

namespace sifry::handout {
namespace {

namespace fs = std::filesystem;
using sifry::testing::RunProcess;

// Gives each test a folder of its own for the files it writes. The process id in the name keeps
// test processes running at the same time apart, and the folder goes with its contents after each
// test.
class HandoutFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("handout-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Binary mode keeps the bytes as they are, which the PNG header needs. A file that cannot be
    // opened reads as an empty string.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Returns the tool's standard output. A non-zero exit is recorded with the tool's error text
    // but does not stop the test.
    static std::string Tool(const std::string& program, const std::vector<std::string>& args) {
        const auto result = RunProcess(program, args);
        EXPECT_EQ(result.exitCode, 0) << program << ": " << result.err;
        return result.out;
    }

    // A field of pdfinfo's report, without the spaces that align it.
    static std::string Field(const std::string& report, const std::string& name) {
        // The line feed put in front lets the first field be found like the others, and the search
        // for line feed, name and colon cannot match in the middle of a line.
        const std::string info = "\n" + report;
        const std::size_t at = info.find("\n" + name + ":");
        if (at == std::string::npos) return {};
        // Skips the line feed, the name and the colon: for "Pages" that is 5 + 2 = 7 places. An
        // empty field gives an empty string, as the search then stops at the line's end.
        const std::size_t start = info.find_first_not_of(' ', at + name.size() + 2);
        return info.substr(start, info.find('\n', start) - start);
    }

    // The spiral of a Czech sentence, with its answer key on a second page.
    static Sheet SpiralSheet() {
        const std::string plain = Utf8ToCp1250("Příliš žluťoučký kůň úpěl ďábelské ódy").value();
        PanelModel panel;
        // The text goes through the panel's model, so the sheet is made from what the user sees as
        // output.
        Deliver(RunCommand(*FindCommandByCliName("spiral"), plain, {}), panel);
        SheetOptions options;
        options.title = "Spirála ven";
        options.instructions = "Čtěte od středu ven.";
        options.answerKey = AnswerKey::SeparatePage;
        return LayOutHandout({.kind = OutputKind::Grid, .output = panel.text(), .answer = plain}, options).value();
    }

    fs::path dir_;
};

TEST_F(HandoutFiles, PdfHasTwoPagesTheFontEmbeddedAndItsTextInReadingOrder) {
    const std::string path = Path("spirala.pdf");
    ASSERT_TRUE(WriteHandout(SpiralSheet(), path, HandoutFormat::Pdf, "Spirála ven").ok());
    const std::string info = Tool("/usr/bin/pdfinfo", {path});
    EXPECT_EQ(Field(info, "Pages"), "2");
    EXPECT_EQ(Field(info, "Title"), "Spirála ven");
    EXPECT_EQ(Field(info, "Page size"), "595.276 x 841.89 pts (A4)");
    const std::string fonts = Tool("/usr/bin/pdffonts", {path});
    EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
    // The last getline finds nothing and leaves the line empty, which the check for the font's
    // name skips.
    for (std::istringstream lines(fonts); lines;) {
        std::string line;
        std::getline(lines, line);
        if (line.find("DejaVu") == std::string::npos) continue;
        // The three columns are pdffonts' emb, sub and uni: the font is embedded, cut down to the
        // glyphs used, and has a map back to Unicode, which copying text from the PDF relies on.
        EXPECT_NE(line.find(" yes yes yes "), std::string::npos) << line;
    }
    const std::string text = Tool("/usr/bin/pdftotext", {"-layout", path, "-"});
    EXPECT_NE(text.find("Čtěte od středu ven."), std::string::npos) << text;
    EXPECT_NE(text.find("Příliš žluťoučký kůň úpěl ďábelské ódy"), std::string::npos) << text;
    // The spiral's first row, cell by cell, as the output panel shows it.
    const std::string plain = Utf8ToCp1250("Příliš žluťoučký kůň úpěl ďábelské ódy").value();
    PanelModel panel;
    Deliver(RunCommand(*FindCommandByCliName("spiral"), plain, {}), panel);
    // Blanks are dropped on both sides, because pdftotext chooses its own spacing between the
    // cells.
    std::string firstRow;
    for (const char c : Cp1250ToUtf8(panel.text().substr(0, panel.text().find('\r'))))
        if (c != ' ') firstRow += c;
    std::string extracted;
    // Starts just after the instructions, whose "ven." is the first with a full stop; the title
    // has none. The 4 steps over the match itself.
    for (const char c : text.substr(text.find("ven.") + 4, 400))
        if (c != ' ' && c != '\n') extracted += c;
    EXPECT_EQ(extracted.substr(0, firstRow.size()), firstRow) << text;
}

TEST_F(HandoutFiles, PngIsAPageAt150DpiAndLaterPagesGetFilesOfTheirOwn) {
    const std::string path = Path("spirala.png");
    const auto written = WriteHandout(SpiralSheet(), path, HandoutFormat::Png, "Spirála ven");
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.value(), (std::vector<std::string>{path, Path("spirala-2.png")}));
    const std::string png = Read(path);
    // The header fields read below end at byte 23. In a PNG the 8-byte signature and the length
    // and type of the first chunk come before the width at 16 and the height at 20.
    ASSERT_GT(png.size(), 24u);
    // The signature's first byte is not a letter, so the name starts at byte 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto bigEndian = [&png](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // 210 / 25.4 * 150 = 1240.2 and 297 / 25.4 * 150 = 1753.9, rounded to whole pixels.
    EXPECT_EQ(bigEndian(16), 1240u);  // 210 mm at 150 dpi
    EXPECT_EQ(bigEndian(20), 1754u);  // 297 mm
    EXPECT_TRUE(fs::exists(Path("spirala-2.png")));
}

TEST_F(HandoutFiles, SvgParsesAndHoldsTheLettersAsText) {
    const std::string path = Path("spirala.svg");
    ASSERT_TRUE(WriteHandout(SpiralSheet(), path, HandoutFormat::Svg, "").ok());
    // SVG elements are in a namespace, so a plain "text" in the XPath would match nothing;
    // local-name() compares without it.
    const std::string texts = Tool("/usr/bin/xmllint", {"--xpath", "//*[local-name()='text']/text()", path});
    EXPECT_NE(texts.find("Čtěte od středu ven."), std::string::npos) << texts;
    EXPECT_NE(texts.find("ď"), std::string::npos) << texts;
    // Boxes are the rectangles without a fill, so filled ones are not counted as cells.
    const std::string cells =
        Tool("/usr/bin/xmllint", {"--xpath", "count(//*[local-name()='rect'][@fill='none'])", path});
    EXPECT_EQ(std::stoi(cells), 64);  // 38 characters: a spiral of 8 x 8 cells
}

TEST_F(HandoutFiles, EveryCommandsOutputMakesAOnePagePdf) {
    const std::string plain = Utf8ToCp1250("Sraz u starého mlýna v sobotu v devět večer").value();
    for (const CipherCommand& row : CipherCommands()) {
        SCOPED_TRACE(row.cliName);
        const Text output = OutputOfRow(row, plain);
        SheetOptions options;
        options.title = DefaultTitle(row);
        // The answer is passed along, but the answer key option keeps its default, so no page is
        // added for it.
        const Outcome<Sheet> sheet =
            LayOutHandout({.kind = row.outputKind, .output = output, .answer = plain}, options);
        ASSERT_TRUE(sheet.ok()) << sheet.failure().reason;
        const std::string path = Path(std::string(row.cliName) + ".pdf");
        ASSERT_TRUE(WriteHandout(sheet.value(), path, HandoutFormat::Pdf, options.title).ok());
        EXPECT_EQ(Field(Tool("/usr/bin/pdfinfo", {path}), "Pages"), "1");
    }
}

TEST_F(HandoutFiles, AFailedSaveSaysWhyAndLeavesTheOldFile) {
    const std::string old = Path("stary.pdf");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // save is tried.
    std::ofstream(old) << "old";
    // A regular file used as a folder.
    const auto failed = WriteHandout(SpiralSheet(), old + "/x.pdf", HandoutFormat::Pdf, "");
    ASSERT_FALSE(failed.ok());
    // rfind from position 0 tests for a prefix. The reason after the colon is left open, as its
    // wording comes from elsewhere.
    EXPECT_EQ(failed.failure().reason.rfind("Soubor \"" + old + "/x.pdf\" nelze uložit: ", 0), 0u)
        << failed.failure().reason;
    // The failed save must not have touched the file that stands in the folder's place.
    EXPECT_EQ(Read(old), "old");
}

TEST(HandoutFont, EveryPrintableCharacterOfCodePage1250HasAGlyph) {
    for (const bool bold : {false, true}) {
        const Outcome<std::string> file = FontFile(bold);
        ASSERT_TRUE(file.ok()) << file.failure().reason;
        int count = 0;
        // Reads the font file directly, so the glyphs found are its own and not those of a
        // substitute that fontconfig might pick. The pattern returned belongs to the caller; the
        // character set taken from it belongs to the pattern and is valid until FcPatternDestroy.
        FcPattern* face = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.value().c_str()), 0, nullptr, &count);
        ASSERT_NE(face, nullptr) << file.value();
        FcCharSet* chars = nullptr;
        ASSERT_EQ(FcPatternGetCharSet(face, FC_CHARSET, 0, &chars), FcResultMatch);
        // An int, since an unsigned char would wrap from 0xFF to 0 and the loop would not end.
        for (int byte = 0x20; byte < 0x100; ++byte) {
            const char32_t c = Cp1250ToUnicode(static_cast<unsigned char>(byte));
            if (c >= 0x7F && c < 0xA0) continue;  // DEL and the five undefined bytes: controls
            EXPECT_TRUE(FcCharSetHasChar(chars, c)) << std::hex << byte << " in " << file.value();
        }
        // Latin-1, which titles may use beyond code page 1250 (the "è" of Vigenère).
        for (char32_t c = 0xA0; c <= 0xFF; ++c)
            EXPECT_TRUE(FcCharSetHasChar(chars, c)) << std::hex << static_cast<unsigned>(c);
        // Characters without a glyph are shown by this one, so it must exist in both weights.
        EXPECT_TRUE(FcCharSetHasChar(chars, 0xFFFD)) << "the replacement character";
        FcPatternDestroy(face);
    }
}

TEST(HandoutFormat, FromTheFileNamesExtension) {
    // The letter case of the extension does not matter. Only what follows the last dot of the name
    // decides, so "dir.x" has no say, and a bare "pdf" has no extension.
    EXPECT_EQ(FormatOfPath("a.pdf"), HandoutFormat::Pdf);
    EXPECT_EQ(FormatOfPath("A.PDF"), HandoutFormat::Pdf);
    EXPECT_EQ(FormatOfPath("dir.x/zadani.svg"), HandoutFormat::Svg);
    EXPECT_EQ(FormatOfPath("zadani.Png"), HandoutFormat::Png);
    EXPECT_EQ(FormatOfPath("zadani.txt"), std::nullopt);
    EXPECT_EQ(FormatOfPath("pdf"), std::nullopt);
    // Pages are counted from 0, names from 1: page 0 keeps the chosen name and page 2 becomes
    // "-3".
    EXPECT_EQ(PngPagePath("z.png", 0), "z.png");
    EXPECT_EQ(PngPagePath("z.png", 2), "z-3.png");
}

}  // namespace
}  // namespace sifry::handout
