#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ciphers/panel_model.h"

namespace sifry {
namespace {

using namespace std::string_literals;

struct NormalizeCase {
    const char* name;
    std::string written;
    std::string read;
};

TEST(PanelModel, WrittenTextReadsBackWithCrLfLineEndsUpToNul) {
    const std::vector<NormalizeCase> cases = {
        {"empty", "", ""},
        {"crlf kept", "a\r\nb", "a\r\nb"},
        {"lone lf", "a\nb", "a\r\nb"},
        {"lone cr", "a\rb", "a\r\nb"},
        {"lf cr is two line ends", "a\n\rb", "a\r\n\r\nb"},
        {"cr cr lf", "\r\r\n", "\r\n\r\n"},
        {"trailing cr", "ab\r", "ab\r\n"},
        {"nul ends the text", "ab\0cd"s, "ab"},
        {"nul first", "\0abc"s, ""},
        {"high bytes kept", "\x8A\x9E\xFF\x81", "\x8A\x9E\xFF\x81"},
    };
    for (const auto& c : cases) {
        PanelModel panel;
        panel.SetText(c.written);
        EXPECT_EQ(panel.text(), c.read) << c.name;
        EXPECT_TRUE(NormalizesTo(c.written, c.read)) << c.name;
    }
    // The check without a copy says no where the copy differs.
    for (const auto& [written, other] : std::vector<std::pair<std::string, std::string>>{
             {"a\nb", "a\nb"}, {"a\r\nb", "a\r\n\r\nb"}, {"ab", "abc"}, {"abc", "ab"}, {"a\rb", "a\r\nc"}}) {
        EXPECT_FALSE(NormalizesTo(written, other)) << written;
    }
}

TEST(PanelModel, AppendBehavesAsWritingTextPlusPiece) {
    PanelModel panel;
    panel.SetText("ab\r\n");
    panel.Append("\ncd\0ef"s);
    EXPECT_EQ(panel.text(), "ab\r\n\r\ncd");

    PanelModel joined;
    joined.SetText("ab\r\n"s + "\ncd");
    EXPECT_EQ(panel.text(), joined.text());
}

TEST(PanelModel, LinesAddEndsEveryLine) {
    PanelModel panel;
    panel.LinesAdd("ab");
    panel.LinesAdd("");
    EXPECT_EQ(panel.text(), "ab\r\n\r\n");
    EXPECT_EQ(panel.LineCount(), 3u);

    PanelModel unterminated;
    unterminated.SetText("x");
    unterminated.LinesAdd("y");
    EXPECT_EQ(unterminated.text(), "x\r\ny\r\n");
}

TEST(PanelModel, SetLineReplacesOnlyExistingLines) {
    PanelModel panel;
    panel.SetText("one\r\ntwo\r\nthree");
    panel.SetLine(1, "2");
    EXPECT_EQ(panel.text(), "one\r\n2\r\nthree");
    panel.SetLine(3, "missing");
    EXPECT_EQ(panel.text(), "one\r\n2\r\nthree");
    panel.SetLine(0, "");
    EXPECT_EQ(panel.text(), "\r\n2\r\nthree");

    PanelModel empty;
    empty.SetLine(0, "row");  // line 0 exists in an empty panel
    EXPECT_EQ(empty.text(), "row");
    empty.SetLine(1, "next");  // but line 1 does not
    EXPECT_EQ(empty.text(), "row");
}

TEST(PanelModel, LinesWrittenOneAfterAnotherWithTrailingLineEnds) {
    // Writing line i with a text that ends in a line break makes line i + 1
    // exist, so a cleared panel can be filled line by line.
    PanelModel panel;
    panel.SetLine(0, "r0\r\n");
    panel.SetLine(1, "r1\r\n");
    panel.SetLine(2, "r2\r\n");
    EXPECT_EQ(panel.text(), "r0\r\nr1\r\nr2\r\n");

    // LF CR endings leave one more empty line per write below the last one.
    PanelModel sets;
    sets.SetLine(0, "s\n\r");
    sets.SetLine(1, "a\n\r");
    sets.SetLine(2, "s\n\r");
    EXPECT_EQ(sets.text(), "s\r\na\r\ns\r\n\r\n\r\n\r\n");
}

TEST(PanelModel, GoingBackToAnEarlierLineAfterSequentialWrites) {
    PanelModel panel;
    panel.SetText("a\r\nb\r\nc\r\nd");
    panel.SetLine(2, "C");
    panel.SetLine(3, "D");
    panel.SetLine(0, "A");
    panel.SetLine(1, "B");
    EXPECT_EQ(panel.text(), "A\r\nB\r\nC\r\nD");
}

}  // namespace
}  // namespace sifry
