// The handout's layout checked as data: where the cells, marks and copies go.
#include "handout/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/cp1250.h"
#include "row_output.h"

namespace sifry::handout {
namespace {

// Copies out the items of one shape type, skipping those whose variant holds another type. The
// page's item order is kept, and the tests below rely on it: they take boxes[9] as the start of a
// second copy, or the last box as a frame.
template <typename T>
std::vector<T> All(const Page& page) {
    std::vector<T> found;
    for (const Item& item : page.items)
        if (const T* shape = std::get_if<T>(&item)) found.push_back(*shape);
    return found;
}

// Keeps the order of the page's items, so front() and back() give the first and last text placed
// on the page.
std::vector<std::string> Texts(const Page& page) {
    std::vector<std::string> texts;
    for (const TextRun& run : All<TextRun>(page)) texts.push_back(run.utf8);
    return texts;
}

// Lays out a sheet that is expected to succeed. gtest's ASSERT macros need a void function, so a
// refusal is recorded with EXPECT and a default Sheet is returned. Tests that expect a refusal
// call LayOutHandout themselves.
Sheet LayOut(OutputKind kind, std::string_view output, SheetOptions options = {}, std::string_view answer = {}) {
    Outcome<Sheet> sheet = LayOutHandout({.kind = kind, .output = output, .answer = answer}, options);
    // The message is streamed on success too, so failure() is asked for only when there is one.
    EXPECT_TRUE(sheet.ok()) << (sheet.ok() ? "" : sheet.failure().reason);
    return sheet.ok() ? std::move(sheet).value() : Sheet{};
}

// Touching an edge of the sheet still counts as inside, and there is no rounding tolerance.
bool Inside(const Rect& rect, const Sheet& sheet) {
    return rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= sheet.width && rect.y + rect.height <= sheet.height;
}

TEST(HandoutGrid, EveryCellIsABoxInRowsAndColumnsBlanksLeftEmpty) {
    // A spiral's rows: the blank cells are spaces.
    const Sheet sheet = LayOut(OutputKind::Grid, "AB C\r\nDEFG\r\n H  \r\n");
    // An ASSERT, because the next line indexes the first page.
    ASSERT_EQ(sheet.pages.size(), 1u);
    const std::vector<Box> boxes = All<Box>(sheet.pages[0]);
    // Three rows of four cells. The first and last rows reach their width of four through their
    // spaces, so blank cells are counted too.
    ASSERT_EQ(boxes.size(), 12u);
    const double cell = boxes[0].rect.width;
    EXPECT_DOUBLE_EQ(boxes[0].rect.height, cell);
    // The boxes come row by row, so the index gives the place: box 6 is in column 6 % 4 = 2 and
    // row 6 / 4 = 1, counted from zero.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i].rect.x, boxes[0].rect.x + cell * static_cast<double>(i % 4), 1e-9) << i;
        EXPECT_NEAR(boxes[i].rect.y, boxes[0].rect.y + cell * static_cast<double>(i / 4), 1e-9) << i;
        EXPECT_TRUE(Inside(boxes[i].rect, sheet));
    }
    // Centred on the page; letters only where the text has them, each inside its cell.
    EXPECT_NEAR(boxes[0].rect.x + 2 * cell, sheet.width / 2, 1e-9);
    std::vector<std::string> letters;
    for (const TextRun& run : All<TextRun>(sheet.pages[0])) {
        // A letter has to fit its cell, so a run with a font size above the cell's side is other
        // text and is left out of the comparison.
        if (run.size > cell) continue;
        letters.push_back(run.utf8);
    }
    // Eight runs for twelve cells: the one space in the first row and the three in the last give
    // no run at all, not a run holding a space.
    EXPECT_EQ(letters, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
}

TEST(HandoutGrid, ShortRowsGetEmptyCellsAndCzechLettersComeAsUtf8) {
    // "\xC8" is Č in code page 1250.
    const Sheet sheet = LayOut(OutputKind::Grid,
                               "\xC8"
                               "AB\r\nX\r\n");
    // The longest row sets the width: "ČAB" has three letters, so the row "X" gets two empty cells
    // and the grid has 2 x 3 = 6. The literal above is split after "\xC8" because A and B are hex
    // digits and would be read as part of the escape.
    EXPECT_EQ(All<Box>(sheet.pages[0]).size(), 6u);
    const std::vector<std::string> texts = Texts(sheet.pages[0]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Č"), texts.end());
}

// The two sides of the size limit: 20 rows of 20 letters must still go on one page, while 200
// letters in a single row must give a failure, not cells too small to use or a second page.
TEST(HandoutGrid, A400LetterGridFitsOnePageAndAGridWiderThanThePageIsRefused) {
    std::string rows;
    for (int i = 0; i < 20; ++i) rows += std::string(20, 'K') + "\r\n";
    const Sheet sheet = LayOut(OutputKind::Grid, rows);
    EXPECT_EQ(sheet.pages.size(), 1u);
    EXPECT_EQ(All<Box>(sheet.pages[0]).size(), 400u);

    const Outcome<Sheet> wide =
        LayOutHandout({.kind = OutputKind::Grid, .output = std::string(200, 'W'), .answer = {}}, {});
    // Stops the test here if the layout succeeded, since failure() is read next.
    ASSERT_FALSE(wide.ok());
    EXPECT_NE(wide.failure().reason.find("200 sloupců"), std::string::npos) << wide.failure().reason;
}

// The x where each letter of a Morse line starts and ends.
TEST(HandoutMorse, MarksAreDotsAndBarsAndLinesBreakOnlyBetweenLetters) {
    // "AHOJ SVETE" as Latin -> Morse writes it, many times over.
    const CipherCommand& morse = *FindCommandByCliName("morse");
    // 31 copies of the phrase in all, enough for the marks to fill several lines on one page.
    std::string plain = "AHOJ SVETE";
    for (int i = 0; i < 30; ++i) plain += " AHOJ SVETE";
    const std::string code = RawBytes(RunCommand(morse, plain, {}));
    const Sheet sheet = LayOut(OutputKind::Morse, code);
    ASSERT_EQ(sheet.pages.size(), 1u);
    // The expected numbers of marks are counted from the cipher text itself, so the test needs no
    // Morse table of its own. Each comparison adds 0 or 1.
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
        // x is a mark's left edge and y the middle of its line. Dots, bars and slashes are brought
        // to this common form so that marks of one line share the same y whatever their shapes.
        double x, y;
        char c;
    };
    std::vector<Mark> marks;
    // A dot is stored by its centre and a bar by its top left corner, so the dot's x moves left by
    // the radius and the bar's y moves down by half its height.
    for (const Dot& dot : All<Dot>(page)) marks.push_back({dot.centre.x - dot.radius, dot.centre.y, '.'});
    for (const Bar& bar : All<Bar>(page)) marks.push_back({bar.rect.x, bar.rect.y + bar.rect.height / 2, '-'});
    std::vector<Mark> slashes;
    // y grows downwards, so a rule whose start has the greater y rises as it is drawn: that is a
    // slash. A level rule has equal y at both ends and is not taken for one.
    for (const Rule& rule : All<Rule>(page))
        if (rule.from.y > rule.to.y) slashes.push_back({rule.from.x, (rule.from.y + rule.to.y) / 2, '/'});
    marks.insert(marks.end(), slashes.begin(), slashes.end());
    // Reading order: by line, then from left to right. Middles computed from different shapes can
    // differ by rounding, so a difference up to 1e-6 counts as the same line.
    std::sort(marks.begin(), marks.end(),
              [](const Mark& a, const Mark& b) { return std::abs(a.y - b.y) > 1e-6 ? a.y < b.y : a.x < b.x; });
    std::string read;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // A jump in y means mark i opens a new line. The check runs before that mark is appended,
        // so read.back() is still the last mark of the line before.
        if (i > 0 && std::abs(marks[i].y - marks[i - 1].y) > 1e-6) {
            ++lines;
            EXPECT_EQ(read.back(), '/') << "a line ends inside a letter";
        }
        read += marks[i].c;
    }
    // The counter goes up at each change of line, so more than 3 means at least five lines.
    // Without this the check of line ends could pass on a text that never breaks.
    EXPECT_GT(lines, 3u);
    // Exact equality also proves that the gaps between words come back as the cipher wrote them,
    // since the code can hold nothing but dots, dashes and slashes here.
    EXPECT_EQ(read, code);
}

TEST(HandoutNumbers, EachWordIsOneGroupOfEvenlySpacedNumbers) {
    // LettersToNumbers of "AHOJ SVETE".
    const Sheet sheet = LayOut(OutputKind::NumberGroups, "1,8,15,10, 19,22,5,20,5,");
    const std::vector<TextRun> runs = All<TextRun>(sheet.pages[0]);
    // Four numbers for the first word and five for the second. The comma at the end of the output
    // must not make an empty tenth run.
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
    // Runs 0 to 3 are the first word. Run 4, "19", opens the second, so the distance from run 3 to
    // run 4 is the gap between words.
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(centre(runs[i]) - centre(runs[i - 1]), step, 1e-9);
    EXPECT_GT(centre(runs[4]) - centre(runs[3]), 1.5 * step);
}

// The runs of the sheet's groups line by line (by their y), in reading order.
std::vector<std::vector<TextRun>> GroupLinesOf(const Sheet& sheet) {
    // The lines of later pages follow those of earlier ones. The runs are copies, so the result
    // stays usable after a temporary sheet is gone.
    std::vector<std::vector<TextRun>> lines;
    for (const Page& page : sheet.pages) {
        std::vector<TextRun> runs;
        // The groups and the "/" between words are set at size 16. The filter drops text of other
        // sizes, such as the numbers around the Polybius square.
        for (const TextRun& run : All<TextRun>(page))
            if (run.size == 16) runs.push_back(run);
        std::sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
            return std::abs(a.at.y - b.at.y) > 1e-6 ? a.at.y < b.at.y : a.at.x < b.at.x;
        });
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // i == 0 opens a line for each page that has runs. Without it the first run of the
            // very first page would have no line to go into, and i - 1 would be out of range.
            if (i == 0 || std::abs(runs[i].at.y - runs[i - 1].at.y) > 1e-6) lines.emplace_back();
            lines.back().push_back(runs[i]);
        }
    }
    return lines;
}

// Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are skipped.
// "Č" is the bytes C4 8C; 8C & C0 is 80, so only C4 counts and the result is 1.
std::size_t Characters(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Any run of white space separates words, line ends included, so the result doesn't depend on how
// the code was broken into lines.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(HandoutLetterCodes, EachWordsGroupsStayTogetherAndLinesBreakOnlyBetweenWords) {
    struct Case {
        const char* command;
        std::string plain;
    };
    std::string prose;
    // Twelve sentences make the codes run over several lines, while each single word is short
    // enough for one line.
    for (int i = 0; i < 12; ++i) prose += Utf8ToCp1250("Sraz u starého mlýna v sobotu v devět večer. ").value();
    // A word longer than a line goes on in the next line, without a "/".
    const std::string longWord = Utf8ToCp1250("Nejneobhospodařovávatelnějšími ano").value();
    for (const Case& c : {Case{"polybius", prose}, Case{"phone", prose}, Case{"polish-cross", prose},
                          Case{"binary", prose}, Case{"binary", longWord}}) {
        SCOPED_TRACE(c.command);
        const CipherCommand& row = *FindCommandByCliName(c.command);
        const std::string code = RawBytes(RunCommand(row, c.plain, {}));
        // The kind comes from the command's own row, so polybius is laid out with its square and
        // the others without it.
        const Sheet sheet = LayOut(row.outputKind, code);
        const std::vector<std::vector<TextRun>> lines = GroupLinesOf(sheet);
        // Several lines are needed for the checks of line ends, and the long word's branch reads
        // the last line but one.
        ASSERT_GT(lines.size(), 1u);
        // The groups and the "/" between words read back as the cipher wrote them.
        std::vector<std::string> read;
        for (const std::vector<TextRun>& line : lines)
            for (const TextRun& run : line) read.push_back(run.utf8);
        // A lost, doubled or moved group fails here, and so does a "/" added at a break inside a
        // word.
        EXPECT_EQ(read, Words(code));
        std::size_t slashEnds = 0;
        // Both texts begin with a word of several letters, so the first two runs are neighbours
        // within a word and their distance is one slot.
        const double step = lines[0][1].at.x - lines[0][0].at.x;
        EXPECT_GT(step, 16 * kFontAdvance * 3);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::vector<TextRun>& line = lines[i];
            // The "/" stays at the end of the line whose word it closes. The loop below also
            // relies on this: a "/" at the front would leave no group two places before the next
            // one.
            EXPECT_NE(line.front().utf8, "/") << "line " << i;
            slashEnds += line.back().utf8 == "/";
            // Equal slots, the groups at the same place in each: neighbours in a
            // word one step apart, two across the "/" between words.
            for (std::size_t k = 1; k < line.size(); ++k) {
                // The "/" is not checked against the slots itself. The group after it is measured
                // from the group before it: in "44 / 2" the 2 is compared with the 44, two steps
                // away.
                if (line[k].utf8 == "/") continue;
                const bool across = line[k - 1].utf8 == "/";
                EXPECT_NEAR(line[k].at.x - line[k - (across ? 2 : 1)].at.x, (across ? 2 : 1) * step, 1e-9);
            }
            for (const TextRun& run : line)
                EXPECT_LE(run.at.x + 16 * kFontAdvance * static_cast<double>(run.utf8.size()), sheet.width);
        }
        // Every line but the last ends a word, unless a word is longer than a line.
        if (c.plain == prose) {
            // A break is allowed only after a finished word, so each line before the last adds one
            // "/" to the count.
            EXPECT_EQ(slashEnds, lines.size() - 1);
        } else {
            // The first word has 30 letters and fills more than one line. Its broken lines end in
            // a group, so the single "/" at a line's end is the one that closes the word, on the
            // last line but one.
            EXPECT_EQ(slashEnds, 1u);
            EXPECT_EQ(lines[lines.size() - 2].back().utf8, "/");
            ASSERT_EQ(lines.back().size(), 3u);  // "ano" on a line of its own
            // The code of "a", so the new line starts with the word "ano" and not with the rest of
            // the long one.
            EXPECT_EQ(lines.back().front().utf8, "00001");
        }
    }
}

TEST(HandoutLetterCodes, ALineEndOfTheTextStartsANewLineWithoutASlash) {
    const CipherCommand& phone = *FindCommandByCliName("phone");
    const std::string code = RawBytes(RunCommand(phone, "Ahoj\r\n\r\nsvete a", {}));
    // Fixes the input of the layout first: the cipher keeps both line ends and writes "/" only for
    // the space. A failure below then comes from the layout.
    ASSERT_EQ(code, "2 44 666 5\r\n\r\n7777 888 33 8 33 / 2");
    const std::vector<std::vector<TextRun>> lines = GroupLinesOf(LayOut(OutputKind::LetterCodes, code));
    // Two and not three, since an empty line has no runs to collect. It shows in the distance
    // instead: the two lines lie 2 * 2.2 * 16 = 70.4 apart, twice the line height of 2.2 times the
    // font size.
    ASSERT_EQ(lines.size(), 2u);
    std::vector<std::string> first;
    for (const TextRun& run : lines[0]) first.push_back(run.utf8);
    EXPECT_EQ(first, (std::vector<std::string>{"2", "44", "666", "5"}));
    EXPECT_EQ(lines[1].front().utf8, "7777");
    EXPECT_NEAR(lines[1].front().at.x, lines[0].front().at.x, 1e-9);
    // The empty line between them stays empty.
    EXPECT_NEAR(lines[1].front().at.y - lines[0].front().at.y, 2 * 2.2 * 16, 1e-9);
}

TEST(HandoutLetterCodes, PolybiusComesWithAnEmptyNumberedSquare) {
    const CipherCommand& polybius = *FindCommandByCliName("polybius");
    CommandParams keyed;
    keyed.key = "ZEBRA";
    // With or without a key the sheet must look the same around the square: the pupil fills in the
    // letters, so neither the alphabet nor the key may be printed.
    for (const CommandParams& params : {CommandParams{}, keyed}) {
        const std::string code = RawBytes(RunCommand(polybius, "Ahoj svete", params));
        const Sheet sheet = LayOut(OutputKind::SquareCodes, code);
        ASSERT_EQ(sheet.pages.size(), 1u);
        const Page& page = sheet.pages[0];
        // 25 cells in a frame, in 5 rows of 5 below the groups.
        std::vector<Box> cells = All<Box>(page);
        // 25 cells and the frame around them. The frame is the last box on the page; it is copied
        // before pop_back() removes it, which leaves the cells alone in the vector.
        ASSERT_EQ(cells.size(), 26u);
        const Box frame = cells.back();
        cells.pop_back();
        const double cell = cells[0].rect.width;
        EXPECT_GE(cell, 20);
        EXPECT_NEAR(frame.rect.width, 5 * cell, 1e-9);
        // Cells come row by row from the frame's top left corner: cell 7 is in column 7 % 5 = 2
        // and row 7 / 5 = 1.
        for (std::size_t i = 0; i < 25; ++i) {
            EXPECT_NEAR(cells[i].rect.x, frame.rect.x + cell * static_cast<double>(i % 5), 1e-9) << i;
            EXPECT_NEAR(cells[i].rect.y, frame.rect.y + cell * static_cast<double>(i / 5), 1e-9) << i;
        }
        // The groups end more than one cell above the frame, which leaves that strip free for the
        // column numbers checked below.
        for (const std::vector<TextRun>& line : GroupLinesOf(sheet))
            for (const TextRun& run : line) EXPECT_LT(run.at.y, frame.rect.y - cell);
        // The numbers 1 to 5 above the columns and left of the rows; no letters.
        std::vector<std::string> above;
        std::vector<std::string> left;
        for (const TextRun& run : All<TextRun>(page)) {
            // Checked before the filter by size, so the groups and any heading are covered as well
            // as the square.
            EXPECT_EQ(run.utf8.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << run.utf8;
            if (run.size == 16) continue;
            // What is not a group is a number of the square. Its height tells the two sets apart:
            // above the frame's top edge it belongs to a column, otherwise to a row, and each must
            // lie within one cell of the frame.
            if (run.at.y < frame.rect.y) {
                above.push_back(run.utf8);
                EXPECT_GT(run.at.y, frame.rect.y - cell);
            } else {
                left.push_back(run.utf8);
                EXPECT_LT(run.at.x, frame.rect.x);
                EXPECT_GT(run.at.x, frame.rect.x - cell);
            }
        }
        const std::vector<std::string> numbers = {"1", "2", "3", "4", "5"};
        EXPECT_EQ(above, numbers);
        EXPECT_EQ(left, numbers);
    }
    // The other letter codes have no square.
    EXPECT_TRUE(All<Box>(LayOut(OutputKind::LetterCodes, "2 44 666 5").pages[0]).empty());
}

TEST(HandoutLetterCodes, EveryCommandsOutputLaysOutWithItsRowsKind) {
    const std::string plain = Utf8ToCp1250("Příliš žluťoučký kůň\r\núpěl ďábelské ódy").value();
    for (const CipherCommand& row : CipherCommands()) {
        SCOPED_TRACE(row.cliName);
        const Text output = OutputOfRow(row, plain);
        // An empty output would let the checks below pass without testing a layout.
        ASSERT_FALSE(output.empty());
        SheetOptions options;
        options.title = DefaultTitle(row);
        // A title, a key strip and four copies leave the least room for the content, and it must
        // still fit on one page.
        options.answerKey = AnswerKey::FoldStrip;
        for (const int copies : {1, 4}) {
            options.copies = copies;
            const Sheet sheet = LayOut(row.outputKind, output, options, plain);
            ASSERT_EQ(sheet.pages.size(), 1u);
            // No notes means that no character had to be replaced, for the Czech letters of the
            // sample or for what the commands make of them.
            EXPECT_TRUE(sheet.notes.empty());
            for (const Box& box : All<Box>(sheet.pages[0])) EXPECT_TRUE(Inside(box.rect, sheet));
            for (const TextRun& run : All<TextRun>(sheet.pages[0])) {
                EXPECT_GE(run.at.x, 0);
                // The width is counted in characters, because Czech letters take two bytes in
                // UTF-8 and size() would make such runs look too wide.
                EXPECT_LE(run.at.x + run.size * kFontAdvance * static_cast<double>(Characters(run.utf8)), sheet.width)
                    << run.utf8;
            }
        }
    }
}

TEST(HandoutLetterSets, EachSetOnItsOwnRowLabelledWithItsLetters) {
    const CipherCommand& sets = *FindCommandByCliName("sets");
    CommandParams params;
    // Three sets split the alphabet as A–H, I–Q and R–Z. The digits are expected in the first
    // set's row, the comma and "!" in none, and "č" counts as C.
    params.count = 3;
    PanelModel panel;
    Deliver(RunCommand(sets,
                       "Ahoj 123, \xE8"
                       "au!",
                       params),
            panel);  // č in code page 1250
    const std::vector<std::string> texts = Texts(LayOut(OutputKind::LetterSets, panel.text()).pages[0]);
    const std::vector<std::string> expected = {"1. A–H", "A H 1 2 3 C A ", "2. I–Q", "O J ", "3. R–Z", "U "};
    // The sets' labels and letters are the last six runs, so a heading before them does not matter
    // here.
    EXPECT_EQ(std::vector<std::string>(texts.end() - 6, texts.end()), expected);
}

TEST(HandoutText, FiveLetterGroupsBreakOnlyBetweenGroups) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += Utf8ToCp1250("Sraz u starého mlýna ").value();
    SheetOptions options;
    options.fiveLetterGroups = true;
    // A phrase has 4 + 1 + 7 + 5 = 17 letters, so 300 of them give 5100, which is 1020 full
    // groups.
    const Sheet sheet = LayOut(OutputKind::RunningText, text, options);
    std::size_t letters = 0;
    for (const Page& page : sheet.pages) {
        for (const TextRun& run : All<TextRun>(page)) {
            // The running text is set at size 18; headings and other text are not counted.
            if (run.size != 18) continue;
            std::size_t group = 0;
            for (const char c : run.utf8) {
                // A space closes a group, which must have five letters by then. Continuation bytes
                // fall through both branches, so "ý" counts once.
                if (c == ' ') {
                    EXPECT_EQ(group, 5u) << run.utf8;
                    group = 0;
                } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                    ++group;
                    ++letters;
                }
            }
            // A run must end on a full group with no space after it. Only the run that ends the
            // text could hold a shorter one.
            EXPECT_TRUE(group == 5 || letters == 300 * 17) << run.utf8;
        }
    }
    // No letter is lost or repeated where lines and pages break.
    EXPECT_EQ(letters, 300u * 17u);
    EXPECT_GT(sheet.pages.size(), 1u);
}

TEST(HandoutSheet, CopiesRepeatTheContentWithCutLines) {
    struct Case {
        int copies;
        std::size_t cutLines;
    };
    const std::string grid = "ABC\r\nDEF\r\nGHI\r\n";
    // Two copies need one cut across the page; four need two, one in each direction.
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
        // Cut lines are told from other rules by being dashed.
        for (const Rule& rule : All<Rule>(sheet.pages[0])) cuts += rule.dashed;
        EXPECT_EQ(cuts, c.cutLines);
        const std::vector<std::string> texts = Texts(sheet.pages[0]);
        EXPECT_EQ(static_cast<int>(std::count(texts.begin(), texts.end(), "Zadání")), c.copies);
        // The copies do not overlap: each lies in its own part of the page.
        if (c.copies == 4) {
            // Each copy's nine boxes follow one another: box 8 ends the first copy, 9 starts the
            // second, to its right, and 27 starts the fourth, in the lower half.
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
    // The grid and its key. The key's page is headed with the sheet's title, so separated pages
    // can be matched again.
    ASSERT_EQ(separate.pages.size(), 2u);
    EXPECT_EQ(Texts(separate.pages[1]).front(), "Řešení: Sloupce");
    EXPECT_EQ(Texts(separate.pages[1]).back(), "Sraz u starého mlýna");

    options.answerKey = AnswerKey::FoldStrip;
    // The strip belongs to each copy and is cut off with it, so the answer must appear twice and
    // the page count stay at one.
    options.copies = 2;
    const Sheet strip = LayOut(OutputKind::Grid, "SZS\r\nRUT\r\nA A\r\n", options, answer);
    ASSERT_EQ(strip.pages.size(), 1u);
    const std::vector<std::string> texts = Texts(strip.pages[0]);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sraz u starého mlýna"), 2);
    // Each copy's key lies below its grid, in the lower part of its half.
    for (const TextRun& run : All<TextRun>(strip.pages[0])) {
        if (run.utf8 != "Sraz u starého mlýna") continue;
        // Two copies lie one above the other: the upper starts at 0, the lower at half the height.
        // Taking that start away gives the key's place within its own copy, which must be past the
        // middle, a quarter of the sheet.
        const double half = run.at.y < strip.height / 2 ? 0 : strip.height / 2;
        EXPECT_GT(run.at.y - half, strip.height / 4);
    }
}

TEST(HandoutSheet, HugeTextIsRefusedQuicklyWithAMessage) {
    const std::string huge(8 * 1024 * 1024, 'A');
    for (const OutputKind kind :
         {OutputKind::RunningText, OutputKind::NumberGroups, OutputKind::LetterCodes, OutputKind::SquareCodes}) {
        const Outcome<Sheet> sheet = LayOutHandout({.kind = kind, .output = huge, .answer = {}}, {});
        ASSERT_FALSE(sheet.ok());
        // These kinds share one page limit and one message, even when the whole text is a single
        // word with no place to break.
        EXPECT_EQ(sheet.failure().reason, "Zadání by mělo víc než 250 stran. Zkraťte text.");
    }
    std::string code;
    for (int i = 0; i < 2'000'000; ++i) code += ".-/";
    EXPECT_FALSE(LayOutHandout({.kind = OutputKind::Morse, .output = code, .answer = {}}, {}).ok());
    // The limit holds for the key as well: the content is one letter, and the long answer alone
    // must make the layout fail.
    SheetOptions withKey;
    withKey.answerKey = AnswerKey::SeparatePage;
    EXPECT_FALSE(LayOutHandout({.kind = OutputKind::RunningText, .output = "A", .answer = huge}, withKey).ok());
}

TEST(HandoutSheet, CharactersWithoutAGlyphAreReplacedVisiblyAndNamed) {
    // The four bytes of the emoji are one character and must give one replacement character, not
    // four.
    SheetOptions options;
    options.title = "Pozor \xF0\x9F\x98\x80";  // an emoji, not in code page 1250
    const Sheet sheet = LayOut(OutputKind::RunningText,
                               std::string("A\x01"
                                           "B\x81",
                                           4),
                               options);
    // The text passed above is the four bytes A, 01, B and 81, with the length given. Its literal
    // is split because B is a hex digit and would join the escape. 81 is undefined in code page
    // 1250.
    const std::vector<std::string> texts = Texts(sheet.pages[0]);
    EXPECT_EQ(texts.front(), "Pozor \xEF\xBF\xBD");
    EXPECT_EQ(texts.back(),
              "A\xEF\xBF\xBD"
              "B\xEF\xBF\xBD");
    // One note for each different character replaced: the emoji of the title, 01 and 81.
    ASSERT_EQ(sheet.notes.size(), 3u);
    EXPECT_EQ(sheet.notes[0], "Znak U+0001 nemá v písmu tvar; na listu je místo něj \xEF\xBF\xBD (1×).");
}

TEST(HandoutSheet, PaperSizesAndTitlesFromTheRows) {
    // Sizes are in points, 72 to the inch. A4 is 210 x 297 mm: 210 / 25.4 * 72 = 595.28, which is
    // not exact, hence the tolerance. Letter is 8.5 x 11 inches, which gives whole numbers.
    EXPECT_NEAR(PaperWidth(Paper::A4), 595.28, 0.01);
    EXPECT_NEAR(PaperHeight(Paper::A4), 841.89, 0.01);
    EXPECT_EQ(PaperWidth(Paper::Letter), 612);
    EXPECT_EQ(PaperHeight(Paper::Letter), 792);
    EXPECT_EQ(DefaultTitle(*FindCommandByCliName("shift")), "Posun znaků");
    EXPECT_EQ(DefaultTitle(*FindCommandByCliName("spiral")), "Spirála ven");
    EXPECT_EQ(FindCommandByCliName("spiral")->outputKind, OutputKind::Grid);
    EXPECT_EQ(FindCommandByCliName("morse")->outputKind, OutputKind::Morse);
    EXPECT_EQ(FindCommandByCliName("reverse")->outputKind, OutputKind::RunningText);
    // The rail fence's zig-zag would be its answer: its cipher text is running text.
    for (const char* name : {"rails", "mirror", "vigenere", "key-alphabet", "keyboard"})
        EXPECT_EQ(FindCommandByCliName(name)->outputKind, OutputKind::RunningText) << name;
    for (const char* name : {"phone", "polish-cross", "binary"})
        EXPECT_EQ(FindCommandByCliName(name)->outputKind, OutputKind::LetterCodes) << name;
    EXPECT_EQ(FindCommandByCliName("polybius")->outputKind, OutputKind::SquareCodes);
}

}  // namespace
}  // namespace sifry::handout
