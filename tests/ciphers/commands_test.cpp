/*
 * Checks the table of cipher commands and the functions that look up, run and deliver them. An
 * input goes through RunCommand, which yields pieces; RawBytes joins them as written, while
 * Deliver puts them into a PanelModel, where line ends take the panel's form. The decoder tests
 * add the way back: they give that panel's text to RunDecoder with the same CommandParams and
 * compare the result with the filtered input. Top-level rows are held to fixed lists, so adding or
 * moving one means updating those lists too; submenu rows are held to shared rules and random
 * texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ciphers/commands.h"

namespace sifry {
namespace {

// The line that the sets command writes before its first set and after each set, so two sets show
// three of them.
const std::string kSep(44, '-');

TEST(CommandTable, MenuOrderImagesSeparatorsAndDialogs) {
    const auto& commands = CipherCommands();

    // The toolbar and the menu: commands in order, "|" where a separator
    // follows; the commands of the submenu after them. Every image once.
    std::vector<std::string> order;
    std::vector<std::string> submenu;
    std::set<int> images;
    for (const auto& c : commands) {
        if (c.submenu != nullptr) {
            EXPECT_STREQ(c.submenu, kMoreCiphersSubmenu);
            EXPECT_FALSE(c.separatorAfter) << c.cliName;
            submenu.push_back(c.cliName);
        } else {
            // A top-level row must come while this list is still empty, so the submenu's commands
            // can only form the table's tail.
            EXPECT_TRUE(submenu.empty()) << c.cliName << " after the submenu's commands";
            order.push_back(c.cliName);
            if (c.separatorAfter) order.push_back("|");
        }
        images.insert(c.imageIndex);
    }
    const std::vector<std::string> expected = {"morse", "unmorse", "|",           "reverse",    "swap",    "|",
                                               "shift", "|",       "pad",         "interleave", "skip",    "neighbours",
                                               "|",     "columns", "columns-alt", "rows-lr",    "rows-rl", "spiral",
                                               "|",     "numbers", "sets"};
    EXPECT_EQ(order, expected);
    // Equal sizes mean that no two commands share an image. Distinct numbers from 0 to size - 1
    // then leave no gap: with three commands {0, 1, 2} passes, {0, 1, 3} fails on the largest and
    // {0, 2, 2} on the size.
    EXPECT_EQ(images.size(), commands.size());
    EXPECT_EQ(*images.begin(), 0);
    EXPECT_EQ(*images.rbegin(), static_cast<int>(commands.size()) - 1);

    struct DialogRow {
        std::string_view id;
        std::string label;
        int max;
        bool checkBox;
    };
    const std::vector<DialogRow> dialogs = {
        {"pad", "Počet vložených znaků:", 100, true},     {"shift", "Velikost posunutí (znaků):", 25, true},
        {"skip", "Počet vynechaných znaků:", 100, false}, {"interleave", "Počet intervalů rozdělení:", 25, true},
        {"sets", "Počet množin rozdělení:", 26, false},
    };
    // The first sixteen's dialogs, exactly; none of them takes a key word.
    std::size_t withDialog = 0;
    for (const auto& c : commands) {
        if (c.submenu != nullptr) continue;
        withDialog += c.dialog.has_value();
        EXPECT_EQ(c.keyWord, KeyWord::None) << c.cliName;
    }
    // Each listed row is looked up below, so equal counts leave no room for a top-level command
    // with an unlisted dialog.
    EXPECT_EQ(withDialog, dialogs.size());
    for (const auto& row : dialogs) {
        const CipherCommand* c = FindCommandByCliName(row.id);
        ASSERT_TRUE(c && c->dialog) << row.label;
        EXPECT_EQ(c->dialog->label, row.label);
        EXPECT_EQ(c->dialog->maxValue, row.max);
        EXPECT_EQ(c->dialog->checkBoxShown, row.checkBox);
    }
}

TEST(CommandTable, CliNamesFindTheirCommands) {
    // Comparing addresses shows that the lookup hands out the table's own row. A second row with
    // the same name would fail, as one name leads to only one of them.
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
        // A decoder has its menu item; a menu item decodes or tells why not.
        if (c.decode != nullptr) {
            EXPECT_NE(c.decodeCaption, nullptr) << c.cliName;
        }
        // The checks allow a decoder with its menu item, or a refusal with or without one. An item
        // with neither behind it fails.
        if (c.decodeCaption != nullptr) {
            EXPECT_TRUE(c.decode != nullptr || c.decodeRefusal != nullptr) << c.cliName;
        }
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
    // Byte values 1 to 255 in order, so byte i of this part holds i + 1. Zero is left out because
    // a command's input ends at its first NUL, which would hide the rest of the text.
    std::string text;
    for (int b = 1; b < 256; ++b) text += static_cast<char>(b);
    text += "P\xF8\xED\x9Eli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\n\r\n\n\r  ...---/.-/ 12 ab";
    std::vector<std::string> bytewise;
    for (const auto& c : CipherCommands()) {
        if (!c.bytewise) continue;
        if (c.submenu == nullptr) bytewise.push_back(c.cliName);
        for (bool skipBlanks : {true, false}) {
            CommandParams params;
            params.count = 3;
            params.skipBlanks = skipBlanks;
            params.key = "Zebra";
            const Text whole = RawBytes(RunCommand(c, text, params));
            // Cut 0 makes the first part empty, which must then yield nothing. Cut 13 falls right
            // after the CR (value 13), cut 200 between 0xC8 and 0xC9, and the last cut leaves a
            // single byte for the second run.
            for (std::size_t cut :
                 {std::size_t{0}, std::size_t{1}, std::size_t{13}, std::size_t{200}, text.size() - 1}) {
                const Text split = RawBytes(RunCommand(c, text.substr(0, cut), params)) +
                                   RawBytes(RunCommand(c, text.substr(cut), params));
                EXPECT_EQ(split, whole) << c.cliName << " cut at " << cut;
            }
        }
    }
    // The first sixteen's, which sifry-cli has always streamed.
    const std::vector<std::string> expected = {"morse", "shift", "neighbours", "numbers"};
    EXPECT_EQ(bytewise, expected);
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
        // Read it as: a moved generator implies randomLetters. With the flag clear, the next
        // letter must equal the first one of a fresh generator; with it set, both sides are true
        // and nothing is checked. A move cannot be demanded there, since the next letter may be
        // the same by chance.
        EXPECT_EQ(first.RandomLetter() != untouched.RandomLetter() || c.randomLetters, c.randomLetters) << c.cliName;
    }
}

TEST(CommandTable, OnlyTheMorseDecoderReportsUnmatchedGroups) {
    for (const auto& c : CipherCommands()) {
        int reported = 0;
        CommandParams params;
        // Ten dots stand for no letter in Morse code and abc holds no Morse signs, so a decoder
        // has groups to report in this input. Rows without the flag must not make a single call.
        params.onUnmatched = [&reported](std::string_view) { ++reported; };
        (void)RunCommand(c, "........../abc/", params);
        EXPECT_EQ(reported > 0, c.reportsUnmatched) << c.cliName;
    }
}

// Runs a command as the window does: filters, clear, deliver; returns the panel's text.
std::string PanelAfter(std::string_view id, const std::string& input, int count = 1, bool skipBlanks = true) {
    CommandParams params;
    params.count = count;
    params.skipBlanks = skipBlanks;
    PanelModel panel;
    // Old text makes a missing clear visible: reverse on an empty input must leave the panel
    // empty, not with this text.
    panel.SetText("old output");
    Deliver(RunCommand(*FindCommandByCliName(id), input, params), panel);
    return panel.text();
}

TEST(Commands, FiltersDialogValuesAndDeliveryReachThePanel) {
    struct Row {
        const char* name;
        std::string_view id;
        std::string input;
        int count;
        bool skipBlanks;
        std::string panel;
    };
    // Some rows traced: shift folds the first input to AHOJSVETE, then moves each letter three
    // places, A to D and J to M. interleave with count 2 cuts "AB CD" into "AB " and "CD" and
    // takes a character from each in turn: A, C, B, D and the blank left over. reverse turns CR LF
    // into LF CR, and the panel shows each of those two as its own line end.
    const std::vector<Row> rows = {
        {"shift folds first", "shift", "Ahoj sv\xECte", 3, true, "DKRMVYHWH"},
        {"shift keeps blanks when cleared", "shift", "ab c", 1, false, "BC D"},
        {"interleave strips blanks when ticked", "interleave", "AB CD", 2, true, "ACBD"},
        {"interleave keeps blanks when cleared", "interleave", "AB CD", 2, false, "ACBD "},
        {"swap strips blanks", "swap", "abc\r\ndef", 1, true, "badcfe"},
        {"columns add one line per row", "columns", "ab\r\ncd", 1, true, "ac\r\nbd\r\n"},
        {"rows add the empty last row", "rows-lr", "ab", 1, true, "ab\r\n\r\n"},
        {"spiral writes numbered lines", "spiral", "ab", 1, true, "   \r\n ab\r\n   \r\n"},
        {"empty input clears the panel", "reverse", "", 1, true, ""},
        {"reverse turns crlf into two line ends", "reverse", "Abc\r\nd", 1, true, "d\r\n\r\ncbA"},
        {"letter sets on empty input", "sets", "", 2, true,
         kSep + "\r\n\r\n" + kSep + "\r\n\r\n" + kSep + "\r\n\r\n\r\n\r\n\r\n\r\n"},
    };
    for (const auto& r : rows) EXPECT_EQ(PanelAfter(r.id, r.input, r.count, r.skipBlanks), r.panel) << r.name;
}

TEST(Commands, RawBytesAreWhatTheCommandWrites) {
    CommandParams params;
    params.count = 2;
    // columns fills two columns from the top: five letters need three rows, abc goes down the
    // first and de down the second, so the rows read ad, be and c.
    const auto rows = RunCommand(*FindCommandByCliName("columns"), "abcde", params);
    EXPECT_EQ(RawBytes(rows), "ad\r\nbe\r\nc\r\n");
    // Zebra is folded to ZEBRA. E, B and A, from the front of the alphabet, go to the first set
    // and Z and R to the second, each in text order. The raw line end is LF CR, which the panel
    // shows as two.
    const auto sets = RunCommand(*FindCommandByCliName("sets"), "Zebra", params);
    EXPECT_EQ(RawBytes(sets), kSep + "\n\rEBA\n\r" + kSep + "\n\rZR\n\r" + kSep + "\n\r");
}

TEST(Commands, InputEndsAtItsFirstNul) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL inside the string. A plain literal would be cut there before
    // reverse ran, and the test would pass without checking anything.
    EXPECT_EQ(PanelAfter("reverse", "ab\0cd"s), "ba");
}

TEST(Commands, MorseDecoderReportsEachUnmatchedGroupInOrder) {
    std::vector<std::string> seen;
    CommandParams params;
    params.onUnmatched = [&seen](std::string_view group) { seen.emplace_back(group); };
    const auto out = RunCommand(*FindCommandByCliName("unmorse"), "...---.../.-/..--../", params);
    // Only .-/ stands for a letter and becomes a. The other two groups stay in the output as they
    // came, slash included, and are reported in the same form.
    EXPECT_EQ(RawBytes(out), "...---.../a..--../");
    EXPECT_EQ(seen, (std::vector<std::string>{"...---.../", "..--../"}));
}

// Every decoder of the table reads back what its cipher wrote into the
// output panel: the cipher's filtered input, delivered as one append.
TEST(DecoderRows, ReadBackWhatTheCipherWrote) {
    const Text input = "Ahoj sv\xECte,\r\nP\xF8\xEDli\x9A 12 \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2";
    std::vector<std::string> decoders;
    for (const auto& c : CipherCommands()) {
        if (c.decode == nullptr || c.submenu != nullptr) continue;  // the later ciphers: below
        decoders.push_back(c.cliName);
        for (int count : {1, 3, 7}) {
            for (bool skipBlanks : {true, false}) {
                LetterRandom random(7);
                CommandParams params;
                params.count = count;
                params.skipBlanks = skipBlanks;
                params.random = &random;
                PanelModel cipherPanel;
                Deliver(RunCommand(c, input, params), cipherPanel);
                // A ticked box drops the blanks, in the filters or in the cipher.
                Text kept = PrepareInput(c, input, skipBlanks);
                if (skipBlanks && c.dialog && c.dialog->checkBoxShown) kept = StripBlanks(kept);
                // The decoder gets the panel's text, not the raw pieces, so it must cope with line
                // ends as the panel rewrote them. It needs the same count again: a shift by 3 is
                // undone only by 3.
                const Outcome<CommandOutput> decoded = RunDecoder(c, cipherPanel.text(), params);
                ASSERT_TRUE(decoded.ok()) << c.cliName << " " << count << ": " << decoded.failure().reason;
                EXPECT_EQ(decoded.value().delivery, Delivery::Append);
                PanelModel outputPanel;
                // Append does not mean after the old text: Deliver must still drop this, or the
                // comparison below would find it in front.
                outputPanel.SetText("stary text");
                Deliver(decoded.value(), outputPanel);
                if (c.cliName == std::string("morse")) continue;  // letters come back small: below
                EXPECT_EQ(outputPanel.text(), kept) << c.cliName << " count " << count << " skip " << skipBlanks;
            }
        }
    }
    const std::vector<std::string> expected = {"morse",      "reverse",    "swap",    "shift",       "pad",
                                               "interleave", "neighbours", "columns", "columns-alt", "rows-lr",
                                               "rows-rl",    "spiral",     "numbers"};
    EXPECT_EQ(decoders, expected);
    CommandParams params;
    const Outcome<CommandOutput> morse = RunDecoder(*FindCommandByCliName("morse"), ".-/..../---/.---/", params);
    ASSERT_TRUE(morse.ok());
    EXPECT_EQ(morse.value().pieces, std::vector<Text>{"ahoj"});
}

// Random words of Czech letters, small and capital, one blank between
// words and CR LF between lines: what every later cipher keeps whole.
Text RandomCzechWords(std::mt19937& random, int words) {
    // The plain alphabet in both cases, then 15 accented Czech letters in code page 1250, small
    // and then capital. Each of the 82 letters is one byte, so an index picks a whole letter.
    static const std::string letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
        "\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF3\xF8\x9A\x9D\xFA\xF9\xFD\x9E"
        "\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD3\xD8\x8A\x8D\xDA\xD9\xDD\x8E";
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    std::uniform_int_distribution<int> length(1, 9);
    std::uniform_int_distribution<int> breakLine(0, 5);
    Text text;
    for (int w = 0; w < words; ++w) {
        // The separator goes in front of each word but the first, so the text neither starts nor
        // ends with one. A 0 out of 0 to 5 makes about one gap in six a line end.
        if (w > 0) text += breakLine(random) == 0 ? "\r\n" : " ";
        for (int n = length(random); n > 0; --n) text += letters[letter(random)];
    }
    return text;
}

// The ciphers after the first sixteen: each gives the folded words back,
// for any key and any count, as the cipher kept them.
TEST(DecoderRows, LaterCiphersReadBackRandomTexts) {
    // The seed repeats the same texts only with the same standard library, since the
    // distributions, unlike the generator, may differ between libraries. The failure message
    // carries count, key and input, from which a case can be rebuilt.
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> count(1, 12);
    for (const auto& c : CipherCommands()) {
        if (c.submenu == nullptr) continue;
        ASSERT_NE(c.decode, nullptr) << c.cliName;
        for (int round = 0; round < 200; ++round) {
            // Lengths run from 1 to 30 words. Even rounds, which skip blanks, get the odd lengths
            // and odd rounds the even ones, so a text whose blanks are kept has at least two words
            // and thus a separator.
            const Text input = RandomCzechWords(random, 1 + round % 30);
            CommandParams params;
            params.count = count(random);
            params.skipBlanks = round % 2 == 0;
            if (c.keyWord != KeyWord::None) params.key = StripBlanks(RandomCzechWords(random, 2));
            Text kept = PrepareInput(c, input, params.skipBlanks);
            if (params.skipBlanks && c.dialog && c.dialog->checkBoxShown) kept = StripBlanks(kept);
            // The square has one cell for K and Q.
            if (c.cliName == std::string("polybius")) std::replace(kept.begin(), kept.end(), 'Q', 'K');
            PanelModel cipherPanel;
            Deliver(RunCommand(c, input, params), cipherPanel);
            const Outcome<CommandOutput> decoded = RunDecoder(c, cipherPanel.text(), params);
            ASSERT_TRUE(decoded.ok()) << c.cliName << ": " << decoded.failure().reason;
            EXPECT_EQ(RawBytes(decoded.value()), kept)
                << c.cliName << " count " << params.count << " key " << params.key << " input " << input;
        }
    }
}

TEST(DecoderRows, RefusalsMalformedTextAndTheDialog) {
    CommandParams params;
    const Outcome<CommandOutput> sets = RunDecoder(*FindCommandByCliName("sets"), "ABC", params);
    ASSERT_FALSE(sets.ok());
    EXPECT_EQ(sets.failure().reason, FindCommandByCliName("sets")->decodeRefusal);
    // These two have a refusal but no decoder, and running one must return a failure rather than
    // call a null pointer.
    for (const char* name : {"unmorse", "skip"}) {
        const CipherCommand& c = *FindCommandByCliName(name);
        EXPECT_EQ(c.decode, nullptr) << name;
        EXPECT_EQ(c.decodeCaption, nullptr) << name;  // no menu item: nothing to offer
        EXPECT_NE(c.decodeRefusal, nullptr) << name;
        EXPECT_FALSE(RunDecoder(c, "ABC", params).ok()) << name;
    }
    // The decoder reads the panel up to its first NUL.
    const Outcome<CommandOutput> nul = RunDecoder(*FindCommandByCliName("reverse"), std::string("ab\0cd", 5), params);
    ASSERT_TRUE(nul.ok());
    EXPECT_EQ(nul.value().pieces, std::vector<Text>{"ba"});
    // "AD" stands around no letter: the failure names where.
    const Outcome<CommandOutput> bad = RunDecoder(*FindCommandByCliName("neighbours"), "ZB\r\nZBAD", params);
    ASSERT_FALSE(bad.ok());
    ASSERT_TRUE(bad.failure().offset.has_value());
    // ZB stands for A, which lies between Z and B when the alphabet wraps round, while A and D
    // have two letters between them. The offset counts bytes, line end included: ZB, CR LF and ZB
    // take 0 to 5, so AD starts at 6.
    EXPECT_EQ(*bad.failure().offset, 6u);

    // Same label and maximum as the cipher's; the check box hidden.
    for (const auto& c : CipherCommands()) {
        const std::optional<DialogSettings> dialog = DecoderDialog(c);
        // The loop covers skip and sets too, which have a dialog but no decoder, so the settings
        // must not depend on one. Presence is asserted first because the lines below read both
        // dialogs.
        ASSERT_EQ(dialog.has_value(), c.dialog.has_value()) << c.cliName;
        if (!dialog) continue;
        EXPECT_STREQ(dialog->label, c.dialog->label);
        EXPECT_EQ(dialog->maxValue, c.dialog->maxValue);
        EXPECT_FALSE(dialog->checkBoxShown);
    }
}

TEST(DecoderRows, PositionsCountLinesAndColumnsAsThePanelShowsThem) {
    struct Case {
        std::string text;
        std::size_t offset, line, column;
    };
    const std::vector<Case> cases = {
        {"", 0, 1, 1},        {"abc", 2, 1, 3},    {"ab\r\ncd", 4, 2, 1},   {"ab\r\ncd", 5, 2, 2},
        {"a\rb\nc", 4, 3, 1}, {"a\n\rb", 3, 3, 1}, {"a\r\n\r\nb", 5, 3, 1}, {"abc", 99, 1, 4},  // past the end: the end
    };
    for (const Case& c : cases) {
        const PanelPosition position = PositionInPanel(c.text, c.offset);
        EXPECT_EQ(position.line, c.line) << c.text << " @" << c.offset;
        EXPECT_EQ(position.column, c.column) << c.text << " @" << c.offset;
    }
}

TEST(PanelTools, ChangeOnlyAsciiCaseAndFold) {
    // A hex escape takes in every hex digit after it, so the a of "aj" would become part of the
    // number; splitting the literal ends the escape. The accented byte must come through
    // unchanged.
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
