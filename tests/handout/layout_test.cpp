// The handout's layout checked as data: where the cells, marks and copies go.
#include "handout/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/cp1250.h"

namespace sifry::handout {
namespace {

template <typename T>
std::vector<T> All(const Page& page) {
    std::vector<T> found;
    for (const Item& item : page.items)
        if (const T* shape = std::get_if<T>(&item)) found.push_back(*shape);
    return found;
}

std::vector<std::string> Texts(const Page& page) {
    std::vector<std::string> texts;
    for (const TextRun& run : All<TextRun>(page)) texts.push_back(run.utf8);
    return texts;
}

Sheet LayOut(OutputKind kind, std::string_view output, SheetOptions options = {}, std::string_view answer = {}) {
    Outcome<Sheet> sheet = LayOutHandout({.kind = kind, .output = output, .answer = answer}, options);
    EXPECT_TRUE(sheet.ok()) << (sheet.ok() ? "" : sheet.failure().reason);
    return sheet.ok() ? std::move(sheet).value() : Sheet{};
}

bool Inside(const Rect& rect, const Sheet& sheet) {
    return rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= sheet.width && rect.y + rect.height <= sheet.height;
}

TEST(HandoutGrid, EveryCellIsABoxInRowsAndColumnsBlanksLeftEmpty) {
    // A spiral's rows: the blank cells are spaces.
    const Sheet sheet = LayOut(OutputKind::Grid, "AB C\r\nDEFG\r\n H  \r\n");
    ASSERT_EQ(sheet.pages.size(), 1u);
    const std::vector<Box> boxes = All<Box>(sheet.pages[0]);
    ASSERT_EQ(boxes.size(), 12u);
    const double cell = boxes[0].rect.width;
    EXPECT_DOUBLE_EQ(boxes[0].rect.height, cell);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i].rect.x, boxes[0].rect.x + cell * static_cast<double>(i % 4), 1e-9) << i;
        EXPECT_NEAR(boxes[i].rect.y, boxes[0].rect.y + cell * static_cast<double>(i / 4), 1e-9) << i;
        EXPECT_TRUE(Inside(boxes[i].rect, sheet));
    }
    // Centred on the page; letters only where the text has them, each inside its cell.
    EXPECT_NEAR(boxes[0].rect.x + 2 * cell, sheet.width / 2, 1e-9);
    std::vector<std::string> letters;
    for (const TextRun& run : All<TextRun>(sheet.pages[0])) {
        if (run.size > cell) continue;
        letters.push_back(run.utf8);
    }
    EXPECT_EQ(letters, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
}

TEST(HandoutGrid, ShortRowsGetEmptyCellsAndCzechLettersComeAsUtf8) {
    // "\xC8" is Č in code page 1250.
    const Sheet sheet = LayOut(OutputKind::Grid,
                               "\xC8"
                               "AB\r\nX\r\n");
    EXPECT_EQ(All<Box>(sheet.pages[0]).size(), 6u);
    const std::vector<std::string> texts = Texts(sheet.pages[0]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Č"), texts.end());
}

TEST(HandoutGrid, A400LetterGridFitsOnePageAndAGridWiderThanThePageIsRefused) {
    std::string rows;
    for (int i = 0; i < 20; ++i) rows += std::string(20, 'K') + "\r\n";
    const Sheet sheet = LayOut(OutputKind::Grid, rows);
    EXPECT_EQ(sheet.pages.size(), 1u);
    EXPECT_EQ(All<Box>(sheet.pages[0]).size(), 400u);

    const Outcome<Sheet> wide =
        LayOutHandout({.kind = OutputKind::Grid, .output = std::string(200, 'W'), .answer = {}}, {});
    ASSERT_FALSE(wide.ok());
    EXPECT_NE(wide.failure().reason.find("200 sloupců"), std::string::npos) << wide.failure().reason;
}

// The x where each letter of a Morse line starts and ends.
TEST(HandoutMorse, MarksAreDotsAndBarsAndLinesBreakOnlyBetweenLetters) {
    // "AHOJ SVETE" as Latin -> Morse writes it, many times over.
    const CipherCommand& morse = *FindCommandByCliName("morse");
    std::string plain = "AHOJ SVETE";
    for (int i = 0; i < 30; ++i) plain += " AHOJ SVETE";
    const std::string code = RawBytes(RunCommand(morse, plain, {}));
    const Sheet sheet = LayOut(OutputKind::Morse, code);
    ASSERT_EQ(sheet.pages.size(), 1u);
    std::size_t dots = 0;
    std::size_t dashes = 0;
    for (const char c : code) {
        dots += c == '.';
        dashes += c == '-';
    }
    const Page& page = sheet.pages[0];
    EXPECT_EQ(All<Dot>(page).size(), dots);
    EXPECT_EQ(All<Bar>(page).size(), dashes);

    // Read the marks back line by line (by their y) and letter by letter (a
    // slash between letters): every line holds whole letters only.
    struct Mark {
        double x, y;
        char c;
    };
    std::vector<Mark> marks;
    for (const Dot& dot : All<Dot>(page)) marks.push_back({dot.centre.x - dot.radius, dot.centre.y, '.'});
    for (const Bar& bar : All<Bar>(page)) marks.push_back({bar.rect.x, bar.rect.y + bar.rect.height / 2, '-'});
    std::vector<Mark> slashes;
    for (const Rule& rule : All<Rule>(page))
        if (rule.from.y > rule.to.y) slashes.push_back({rule.from.x, (rule.from.y + rule.to.y) / 2, '/'});
    marks.insert(marks.end(), slashes.begin(), slashes.end());
    std::sort(marks.begin(), marks.end(),
              [](const Mark& a, const Mark& b) { return std::abs(a.y - b.y) > 1e-6 ? a.y < b.y : a.x < b.x; });
    std::string read;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (i > 0 && std::abs(marks[i].y - marks[i - 1].y) > 1e-6) {
            ++lines;
            EXPECT_EQ(read.back(), '/') << "a line ends inside a letter";
        }
        read += marks[i].c;
    }
    EXPECT_GT(lines, 3u);
    EXPECT_EQ(read, code);
}

TEST(HandoutNumbers, EachWordIsOneGroupOfEvenlySpacedNumbers) {
    // LettersToNumbers of "AHOJ SVETE".
    const Sheet sheet = LayOut(OutputKind::NumberGroups, "1,8,15,10, 19,22,5,20,5,");
    const std::vector<TextRun> runs = All<TextRun>(sheet.pages[0]);
    ASSERT_EQ(runs.size(), 9u);
    std::vector<std::string> numbers;
    for (const TextRun& run : runs) numbers.push_back(run.utf8);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "8", "15", "10", "19", "22", "5", "20", "5"}));
    // Slots: the centres of neighbours in a word are one step apart; the gap
    // between the words is wider.
    auto centre = [](const TextRun& run) {
        return run.at.x + run.size * kFontAdvance * static_cast<double>(run.utf8.size()) / 2;
    };
    const double step = centre(runs[1]) - centre(runs[0]);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(centre(runs[i]) - centre(runs[i - 1]), step, 1e-9);
    EXPECT_GT(centre(runs[4]) - centre(runs[3]), 1.5 * step);
}

TEST(HandoutLetterSets, EachSetOnItsOwnRowLabelledWithItsLetters) {
    const CipherCommand& sets = *FindCommandByCliName("sets");
    CommandParams params;
    params.count = 3;
    PanelModel panel;
    Deliver(RunCommand(sets,
                       "Ahoj 123, \xE8"
                       "au!",
                       params),
            panel);  // č in code page 1250
    const std::vector<std::string> texts = Texts(LayOut(OutputKind::LetterSets, panel.text()).pages[0]);
    const std::vector<std::string> expected = {"1. A–H", "A H 1 2 3 C A ", "2. I–Q", "O J ", "3. R–Z", "U "};
    EXPECT_EQ(std::vector<std::string>(texts.end() - 6, texts.end()), expected);
}

TEST(HandoutText, FiveLetterGroupsBreakOnlyBetweenGroups) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += Utf8ToCp1250("Sraz u starého mlýna ").value();
    SheetOptions options;
    options.fiveLetterGroups = true;
    const Sheet sheet = LayOut(OutputKind::RunningText, text, options);
    std::size_t letters = 0;
    for (const Page& page : sheet.pages) {
        for (const TextRun& run : All<TextRun>(page)) {
            if (run.size != 18) continue;
            std::size_t group = 0;
            for (const char c : run.utf8) {
                if (c == ' ') {
                    EXPECT_EQ(group, 5u) << run.utf8;
                    group = 0;
                } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                    ++group;
                    ++letters;
                }
            }
            EXPECT_TRUE(group == 5 || letters == 300 * 17) << run.utf8;
        }
    }
    EXPECT_EQ(letters, 300u * 17u);
    EXPECT_GT(sheet.pages.size(), 1u);
}

TEST(HandoutSheet, CopiesRepeatTheContentWithCutLines) {
    struct Case {
        int copies;
        std::size_t cutLines;
    };
    const std::string grid = "ABC\r\nDEF\r\nGHI\r\n";
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{4, 2}}) {
        SCOPED_TRACE(c.copies);
        SheetOptions options;
        options.title = "Zadání";
        options.copies = c.copies;
        const Sheet sheet = LayOut(OutputKind::Grid, grid, options);
        ASSERT_EQ(sheet.pages.size(), 1u);
        const std::vector<Box> boxes = All<Box>(sheet.pages[0]);
        EXPECT_EQ(boxes.size(), 9u * static_cast<std::size_t>(c.copies));
        for (const Box& box : boxes) EXPECT_TRUE(Inside(box.rect, sheet));
        std::size_t cuts = 0;
        for (const Rule& rule : All<Rule>(sheet.pages[0])) cuts += rule.dashed;
        EXPECT_EQ(cuts, c.cutLines);
        const std::vector<std::string> texts = Texts(sheet.pages[0]);
        EXPECT_EQ(static_cast<int>(std::count(texts.begin(), texts.end(), "Zadání")), c.copies);
        // The copies do not overlap: each lies in its own part of the page.
        if (c.copies == 4) {
            EXPECT_LT(boxes[8].rect.x + boxes[8].rect.width, sheet.width / 2);
            EXPECT_GT(boxes[9].rect.x, sheet.width / 2);
            EXPECT_GT(boxes[27].rect.y, sheet.height / 2);
        }
    }
}

TEST(HandoutSheet, AnswerKeyOnItsOwnPageOrAsAStripAtTheFoot) {
    const std::string answer = Utf8ToCp1250("Sraz u starého mlýna").value();
    SheetOptions options;
    options.title = "Sloupce";
    options.answerKey = AnswerKey::SeparatePage;
    const Sheet separate = LayOut(OutputKind::Grid, "SZS\r\nRUT\r\nA A\r\n", options, answer);
    ASSERT_EQ(separate.pages.size(), 2u);
    EXPECT_EQ(Texts(separate.pages[1]).front(), "Řešení: Sloupce");
    EXPECT_EQ(Texts(separate.pages[1]).back(), "Sraz u starého mlýna");

    options.answerKey = AnswerKey::FoldStrip;
    options.copies = 2;
    const Sheet strip = LayOut(OutputKind::Grid, "SZS\r\nRUT\r\nA A\r\n", options, answer);
    ASSERT_EQ(strip.pages.size(), 1u);
    const std::vector<std::string> texts = Texts(strip.pages[0]);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sraz u starého mlýna"), 2);
    // Each copy's key lies below its grid, in the lower part of its half.
    for (const TextRun& run : All<TextRun>(strip.pages[0])) {
        if (run.utf8 != "Sraz u starého mlýna") continue;
        const double half = run.at.y < strip.height / 2 ? 0 : strip.height / 2;
        EXPECT_GT(run.at.y - half, strip.height / 4);
    }
}

TEST(HandoutSheet, HugeTextIsRefusedQuicklyWithAMessage) {
    const std::string huge(8 * 1024 * 1024, 'A');
    for (const OutputKind kind : {OutputKind::RunningText, OutputKind::NumberGroups}) {
        const Outcome<Sheet> sheet = LayOutHandout({.kind = kind, .output = huge, .answer = {}}, {});
        ASSERT_FALSE(sheet.ok());
        EXPECT_EQ(sheet.failure().reason, "Zadání by mělo víc než 250 stran. Zkraťte text.");
    }
    std::string code;
    for (int i = 0; i < 2'000'000; ++i) code += ".-/";
    EXPECT_FALSE(LayOutHandout({.kind = OutputKind::Morse, .output = code, .answer = {}}, {}).ok());
    SheetOptions withKey;
    withKey.answerKey = AnswerKey::SeparatePage;
    EXPECT_FALSE(LayOutHandout({.kind = OutputKind::RunningText, .output = "A", .answer = huge}, withKey).ok());
}

TEST(HandoutSheet, CharactersWithoutAGlyphAreReplacedVisiblyAndNamed) {
    SheetOptions options;
    options.title = "Pozor \xF0\x9F\x98\x80";  // an emoji, not in code page 1250
    const Sheet sheet = LayOut(OutputKind::RunningText,
                               std::string("A\x01"
                                           "B\x81",
                                           4),
                               options);
    const std::vector<std::string> texts = Texts(sheet.pages[0]);
    EXPECT_EQ(texts.front(), "Pozor \xEF\xBF\xBD");
    EXPECT_EQ(texts.back(),
              "A\xEF\xBF\xBD"
              "B\xEF\xBF\xBD");
    ASSERT_EQ(sheet.notes.size(), 3u);
    EXPECT_EQ(sheet.notes[0], "Znak U+0001 nemá v písmu tvar; na listu je místo něj \xEF\xBF\xBD (1×).");
}

TEST(HandoutSheet, PaperSizesAndTitlesFromTheRows) {
    EXPECT_NEAR(PaperWidth(Paper::A4), 595.28, 0.01);
    EXPECT_NEAR(PaperHeight(Paper::A4), 841.89, 0.01);
    EXPECT_EQ(PaperWidth(Paper::Letter), 612);
    EXPECT_EQ(PaperHeight(Paper::Letter), 792);
    EXPECT_EQ(DefaultTitle(*FindCommandByCliName("shift")), "Posun znaků");
    EXPECT_EQ(DefaultTitle(*FindCommandByCliName("spiral")), "Spirála ven");
    EXPECT_EQ(FindCommandByCliName("spiral")->outputKind, OutputKind::Grid);
    EXPECT_EQ(FindCommandByCliName("morse")->outputKind, OutputKind::Morse);
    EXPECT_EQ(FindCommandByCliName("reverse")->outputKind, OutputKind::RunningText);
}

}  // namespace
}  // namespace sifry::handout
