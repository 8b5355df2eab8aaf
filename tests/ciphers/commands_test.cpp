#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ciphers/commands.h"

namespace sifry {
namespace {

const std::string kSep(44, '-');

TEST(CommandTable, MenuOrderImagesSeparatorsAndDialogs) {
    const auto& commands = CipherCommands();
    ASSERT_EQ(commands.size(), 16u);

    // The toolbar and the menu: commands in order, "|" where a separator follows.
    std::vector<std::string> order;
    std::set<int> images;
    for (const auto& c : commands) {
        order.push_back(c.cliName);
        if (c.separatorAfter) order.push_back("|");
        images.insert(c.imageIndex);
    }
    const std::vector<std::string> expected = {"morse", "unmorse", "|",           "reverse",    "swap",    "|",
                                               "shift", "|",       "pad",         "interleave", "skip",    "neighbours",
                                               "|",     "columns", "columns-alt", "rows-lr",    "rows-rl", "spiral",
                                               "|",     "numbers", "sets"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(images.size(), 16u);
    EXPECT_EQ(*images.begin(), 0);
    EXPECT_EQ(*images.rbegin(), 15);

    struct DialogRow {
        CommandId id;
        std::string label;
        int max;
        bool checkBox;
    };
    const std::vector<DialogRow> dialogs = {
        {CommandId::PadRandom, "Počet vložených znaků:", 100, true},
        {CommandId::Shift, "Velikost posunutí (znaků):", 25, true},
        {CommandId::SkipCharacters, "Počet vynechaných znaků:", 100, false},
        {CommandId::Interleave, "Počet intervalů rozdělení:", 25, true},
        {CommandId::LetterSets, "Počet množin rozdělení:", 26, false},
    };
    int withDialog = 0;
    for (const auto& c : commands) withDialog += c.dialog.has_value();
    EXPECT_EQ(withDialog, 5);
    for (const auto& row : dialogs) {
        const CipherCommand* c = FindCommand(row.id);
        ASSERT_TRUE(c && c->dialog) << row.label;
        EXPECT_EQ(c->dialog->label, row.label);
        EXPECT_EQ(c->dialog->maxValue, row.max);
        EXPECT_EQ(c->dialog->checkBoxShown, row.checkBox);
    }
}

TEST(CommandTable, CliNamesFindTheirCommands) {
    for (const auto& c : CipherCommands()) EXPECT_EQ(FindCommandByCliName(c.cliName), &c);
    EXPECT_EQ(FindCommandByCliName("nonsense"), nullptr);
    for (const auto& t : PanelTools()) {
        EXPECT_EQ(FindPanelToolByCliName(t.cliName), &t);
        EXPECT_EQ(FindPanelTool(t.tool), &t);
    }
}

TEST(CommandTable, EveryRowCarriesItsTransformationAndDecoderSlot) {
    for (const auto& c : CipherCommands()) {
        EXPECT_NE(c.transform, nullptr) << c.cliName;
        EXPECT_TRUE(c.caption && *c.caption && c.hint && *c.hint) << c.cliName;
        // A command either decodes or, where it says so, tells why it cannot.
        EXPECT_FALSE(c.decode != nullptr && c.decodeRefusal != nullptr) << c.cliName;
        EXPECT_EQ(c.decode != nullptr, c.decodeCaption != nullptr) << c.cliName;
    }
    const CipherCommand* sets = FindCommandByCliName("sets");
    ASSERT_NE(sets, nullptr);
    EXPECT_EQ(sets->decode, nullptr);
    EXPECT_STREQ(sets->decodeRefusal,
                 "Rozdělení do množin nelze dešifrovat: pořadí písmen mezi množinami se ztratilo.");
    for (const auto& t : PanelTools()) {
        EXPECT_NE(t.apply, nullptr) << t.cliName;
        EXPECT_TRUE(t.description && *t.description) << t.cliName;
    }
}

// A command marked bytewise gives, for a text, its outputs for the pieces of
// any split, one after the other; sifry-cli streams big inputs on that promise.
TEST(CommandTable, BytewiseCommandsGiveTheSameBytesForAnySplit) {
    std::string text;
    for (int b = 1; b < 256; ++b) text += static_cast<char>(b);
    text += "P\xF8\xED\x9Eli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\n\r\n\n\r  ...---/.-/ 12 ab";
    int bytewise = 0;
    for (const auto& c : CipherCommands()) {
        if (!c.bytewise) continue;
        ++bytewise;
        for (bool skipBlanks : {true, false}) {
            CommandParams params;
            params.count = 3;
            params.skipBlanks = skipBlanks;
            const Text whole = RawBytes(RunCommand(c, text, params));
            for (std::size_t cut :
                 {std::size_t{0}, std::size_t{1}, std::size_t{13}, std::size_t{200}, text.size() - 1}) {
                const Text split = RawBytes(RunCommand(c, text.substr(0, cut), params)) +
                                   RawBytes(RunCommand(c, text.substr(cut), params));
                EXPECT_EQ(split, whole) << c.cliName << " cut at " << cut;
            }
        }
    }
    EXPECT_EQ(bytewise, 4);
}

TEST(CommandTable, RandomLettersComeFromTheGivenGenerator) {
    for (const auto& c : CipherCommands()) {
        CommandParams params;
        params.count = 2;
        LetterRandom first(42), second(42);
        params.random = &first;
        const Text a = RawBytes(RunCommand(c, "ahoj", params));
        params.random = &second;
        const Text b = RawBytes(RunCommand(c, "ahoj", params));
        EXPECT_EQ(a, b) << c.cliName;
        // Only a command that says it draws letters moves the generator.
        LetterRandom untouched(42);
        EXPECT_EQ(first.RandomLetter() != untouched.RandomLetter() || c.randomLetters, c.randomLetters) << c.cliName;
    }
}

TEST(CommandTable, OnlyTheMorseDecoderReportsUnmatchedGroups) {
    for (const auto& c : CipherCommands()) {
        int reported = 0;
        CommandParams params;
        params.onUnmatched = [&reported](std::string_view) { ++reported; };
        (void)RunCommand(c, "........../abc/", params);
        EXPECT_EQ(reported > 0, c.reportsUnmatched) << c.cliName;
    }
}

// Runs a command as the window does: filters, clear, deliver; returns the panel's text.
std::string PanelAfter(CommandId id, const std::string& input, int count = 1, bool skipBlanks = true) {
    CommandParams params;
    params.count = count;
    params.skipBlanks = skipBlanks;
    PanelModel panel;
    panel.SetText("old output");
    Deliver(RunCommand(*FindCommand(id), input, params), panel);
    return panel.text();
}

TEST(Commands, FiltersDialogValuesAndDeliveryReachThePanel) {
    struct Row {
        const char* name;
        CommandId id;
        std::string input;
        int count;
        bool skipBlanks;
        std::string panel;
    };
    const std::vector<Row> rows = {
        {"shift folds first", CommandId::Shift, "Ahoj sv\xECte", 3, true, "DKRMVYHWH"},
        {"shift keeps blanks when cleared", CommandId::Shift, "ab c", 1, false, "BC D"},
        {"interleave strips blanks when ticked", CommandId::Interleave, "AB CD", 2, true, "ACBD"},
        {"interleave keeps blanks when cleared", CommandId::Interleave, "AB CD", 2, false, "ACBD "},
        {"swap strips blanks", CommandId::SwapPairs, "abc\r\ndef", 1, true, "badcfe"},
        {"columns add one line per row", CommandId::ColumnsTopDown, "ab\r\ncd", 1, true, "ac\r\nbd\r\n"},
        {"rows add the empty last row", CommandId::RowsRightLeft, "ab", 1, true, "ab\r\n\r\n"},
        {"spiral writes numbered lines", CommandId::Spiral, "ab", 1, true, "   \r\n ab\r\n   \r\n"},
        {"empty input clears the panel", CommandId::Reverse, "", 1, true, ""},
        {"reverse turns crlf into two line ends", CommandId::Reverse, "Abc\r\nd", 1, true, "d\r\n\r\ncbA"},
        {"letter sets on empty input", CommandId::LetterSets, "", 2, true,
         kSep + "\r\n\r\n" + kSep + "\r\n\r\n" + kSep + "\r\n\r\n\r\n\r\n\r\n\r\n"},
    };
    for (const auto& r : rows) EXPECT_EQ(PanelAfter(r.id, r.input, r.count, r.skipBlanks), r.panel) << r.name;
}

TEST(Commands, RawBytesAreWhatTheCommandWrites) {
    CommandParams params;
    params.count = 2;
    const auto rows = RunCommand(*FindCommand(CommandId::ColumnsTopDown), "abcde", params);
    EXPECT_EQ(RawBytes(rows), "ad\r\nbe\r\nc\r\n");
    const auto sets = RunCommand(*FindCommand(CommandId::LetterSets), "Zebra", params);
    EXPECT_EQ(RawBytes(sets), kSep + "\n\rEBA\n\r" + kSep + "\n\rZR\n\r" + kSep + "\n\r");
}

TEST(Commands, InputEndsAtItsFirstNul) {
    using namespace std::string_literals;
    EXPECT_EQ(PanelAfter(CommandId::Reverse, "ab\0cd"s), "ba");
}

TEST(Commands, MorseDecoderReportsEachUnmatchedGroupInOrder) {
    std::vector<std::string> seen;
    CommandParams params;
    params.onUnmatched = [&seen](std::string_view group) { seen.emplace_back(group); };
    const auto out = RunCommand(*FindCommand(CommandId::MorseLatin), "...---.../.-/..--../", params);
    EXPECT_EQ(RawBytes(out), "...---.../a..--../");
    EXPECT_EQ(seen, (std::vector<std::string>{"...---.../", "..--../"}));
}

TEST(PanelTools, ChangeOnlyAsciiCaseAndFold) {
    EXPECT_EQ(ApplyPanelTool(PanelTool::Upper,
                             "\xE8"
                             "aj Abc"),
              "\xE8"
              "AJ ABC");
    EXPECT_EQ(ApplyPanelTool(PanelTool::Lower,
                             "\xE8"
                             "aj Abc"),
              "\xE8"
              "aj abc");
    EXPECT_EQ(ApplyPanelTool(PanelTool::StripBlanks, "a b\r\nc"), "abc");
    EXPECT_EQ(ApplyPanelTool(PanelTool::FoldCzech,
                             "P\xF8\xED"
                             "li\x9A"),
              "PRILIS");
}

}  // namespace
}  // namespace sifry
