// The manual page made whole from the command table: a command the page does
// not describe gets an entry at its list's mark, one it describes keeps the
// page's own words.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "ciphers/commands.h"
#include "cli/cli_man_page.h"

using namespace sifry::cli;

namespace {

// A page with the three lists and their marks; `ciphers`, `tools` and
// `decoders` are the entries it already has.
std::string Page(const std::string& ciphers, const std::string& tools, const std::string& decoders) {
    return ".SH COMMANDS\n" + ciphers + std::string(kMoreCiphersMark) + "\n.PP\nThe panel tools:\n" + tools +
           std::string(kMoreToolsMark) + "\n.SH DECODERS\n" + decoders + std::string(kMoreDecodersMark) +
           "\n.SH EXIT STATUS\n";
}

// A name as the page's tag writes it.
std::string Tag(std::string name, bool takesCount) {
    for (std::size_t at = name.find('-'); at != std::string::npos; at = name.find('-', at + 2)) name.insert(at, "\\");
    return takesCount ? ".TP\n.BI \"" + name + " \" COUNT\n" : ".TP\n.B " + name + "\n";
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST(CliManPage, AnEmptyListGetsAnEntryForEveryRowInTableOrder) {
    const std::string page = CompleteManPage(Page("", "", ""));
    std::size_t last = 0;
    for (const sifry::CipherCommand& row : sifry::CipherCommands()) {
        const std::size_t at = page.find(Tag(row.cliName, row.dialog.has_value()));
        ASSERT_NE(at, std::string::npos) << row.cliName;
        EXPECT_GT(at, last) << row.cliName << " is out of the table's order";
        last = at;
        const std::string decoderTag = Tag("decode " + std::string(row.cliName), row.dialog.has_value());
        EXPECT_EQ(Count(page, decoderTag), row.decode != nullptr ? 1u : 0u) << "decode " << row.cliName;
    }
    for (const sifry::PanelToolInfo& tool : sifry::PanelTools()) {
        EXPECT_NE(page.find(Tag(tool.cliName, false)), std::string::npos) << tool.cliName;
    }
    EXPECT_NE(page.find(".TP\n.BI \"shift \" COUNT\n\\(lqPosun znaků...\\(rq.\n"), std::string::npos) << page;
    EXPECT_NE(page.find(".TP\n.B columns\\-alt\n\\(lqSloupce dolu, nahoru\\(rq.\n"), std::string::npos);
    EXPECT_NE(page.find(".TP\n.B morse\n\\(lqLatin \\-> Morse\\(rq.\n"), std::string::npos);
    EXPECT_NE(page.find(".TP\n.BI \"decode shift \" COUNT\n\\(lqPřečíst posun znaků...\\(rq.\n"), std::string::npos);
    // Completing again adds nothing: every entry it wrote names its command.
    EXPECT_EQ(CompleteManPage(page), page);
}

TEST(CliManPage, ADescribedCommandKeepsThePagesOwnWords) {
    const std::string page =
        CompleteManPage(Page(".TP\n.BI \"shift \" COUNT\nOwn words.\n", ".TP\n.B strip\\-blanks\nOwn words.\n",
                             ".TP\n.B decode columns\\-alt\nOwn words.\n"));
    EXPECT_EQ(Count(page, "Own words."), 3u);
    EXPECT_EQ(Count(page, Tag("shift", true)), 1u);
    EXPECT_EQ(Count(page, Tag("strip-blanks", false)), 1u);
    EXPECT_EQ(Count(page, Tag("decode columns-alt", false)), 1u);
    EXPECT_EQ(Count(page, Tag("columns-alt", false)), 1u) << "the cipher is not its decoder";
}

TEST(CliManPage, APageWithoutMarksStaysAsItIs) {
    for (const std::string_view page : {"", ".TH X 1\n.SH COMMANDS\n", "no end"}) {
        EXPECT_EQ(CompleteManPage(page), page);
    }
}

}  // namespace
