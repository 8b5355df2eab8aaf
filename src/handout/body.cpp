#include "handout/body.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "ciphers/cp1250.h"
#include "ciphers/intervals.h"
#include "ciphers/text.h"

namespace sifry::handout {

namespace {

double Advance(double size) { return kFontAdvance * size; }

// The lines of a panel's text: CR LF, a lone CR and a lone LF each end one.
std::vector<std::string_view> PanelLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != kCr && c != kLf) continue;
        lines.push_back(text.substr(start, i - start));
        if (c == kCr && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == kLf) ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::u32string Characters(std::string_view text, GlyphMap& glyphs) {
    std::u32string chars;
    chars.reserve(text.size());
    for (const char c : text) chars.push_back(glyphs.Char(static_cast<unsigned char>(c)));
    return chars;
}

TextRun Run(double x, double baseline, double size, std::u32string_view chars, bool bold = false) {
    return TextRun{.at = {x, baseline}, .size = size, .bold = bold, .utf8 = Utf8(chars)};
}

// A line of at most `perLine` characters from the front of `rest`: up to its
// last blank where there is one, else cut.
std::u32string_view TakeLine(std::u32string_view& rest, std::size_t perLine) {
    if (rest.size() <= perLine) {
        const std::u32string_view line = rest;
        rest = {};
        return line;
    }
    std::size_t cut = rest.rfind(U' ', perLine);
    std::size_t next = cut + 1;
    if (cut == std::u32string_view::npos || cut == 0) {
        cut = perLine;
        next = perLine;
    }
    const std::u32string_view line = rest.substr(0, cut);
    rest.remove_prefix(next);
    return line;
}

// Groups of five characters without the blanks, a space between groups.
std::u32string FiveLetterGroups(std::u32string_view chars) {
    std::u32string grouped;
    std::size_t inGroup = 0;
    for (const char32_t c : chars) {
        if (c == U' ') continue;
        if (inGroup == 5) {
            grouped.push_back(U' ');
            inGroup = 0;
        }
        grouped.push_back(c);
        ++inGroup;
    }
    return grouped;
}

void AddTextLines(std::u32string_view chars, double size, std::size_t perLine, BandList& out) {
    const double lineHeight = 1.5 * size;
    std::u32string_view rest = chars;
    do {
        const std::u32string_view line = TakeLine(rest, perLine);
        Band band{.height = lineHeight, .items = {}};
        if (!line.empty()) band.items.push_back(Run(0, 1.1 * size, size, line));
        if (!out.Add(std::move(band))) return;
    } while (!rest.empty());
}

std::size_t CharsPerLine(double width, double size) {
    return std::max<std::size_t>(5, static_cast<std::size_t>(width / Advance(size)));
}

// Grids and the spiral: one boxed cell per character, blanks as empty cells.
Status GridBands(std::string_view output, const BodyStyle& style, GlyphMap& glyphs, BandList& out) {
    std::vector<std::string_view> rows = PanelLines(output);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    std::size_t columns = 0;
    for (const std::string_view row : rows) columns = std::max(columns, row.size());
    if (columns == 0) return Done{};
    const double maxCell = 34 * style.scale;
    const double minCell = 10;
    const auto widest = static_cast<std::size_t>(style.width / minCell);
    if (columns > widest) {
        return Failure{"Mřížka má " + std::to_string(columns) + " sloupců, na šířku listu se jich vejde nejvýš " +
                           std::to_string(widest) + ". Zkraťte text.",
                       std::nullopt};
    }
    double cell = std::min(maxCell, style.width / static_cast<double>(columns));
    // The whole grid on one page when its cells can stay readable.
    const double fitting = style.pageHeight / static_cast<double>(rows.size());
    if (fitting < cell && fitting >= minCell) cell = fitting;
    const double left = (style.width - cell * static_cast<double>(columns)) / 2;
    const double size = cell * 0.6;
    for (const std::string_view row : rows) {
        Band band{.height = cell, .items = {}};
        for (std::size_t i = 0; i < columns; ++i) {
            const double x = left + cell * static_cast<double>(i);
            band.items.push_back(Box{.rect = {x, 0, cell, cell}, .lineWidth = 0.8});
            if (i >= row.size() || row[i] == ' ') continue;
            const char32_t c = glyphs.Char(static_cast<unsigned char>(row[i]));
            band.items.push_back(Run(x + (cell - Advance(size)) / 2, cell / 2 + 0.36 * size, size, {&c, 1}));
        }
        if (!out.Add(std::move(band))) break;
    }
    return Done{};
}

// Morse: the marks of each letter; `wordBefore` where a word ends before it.
struct MorseLetter {
    std::string_view marks;
    bool wordBefore = false;
};

// Letters are runs of marks; "//" or a blank between two is a word's end.
// Counts the bytes that are neither marks, slashes nor blanks.
std::vector<MorseLetter> MorseLetters(std::string_view text, std::size_t& others) {
    std::vector<MorseLetter> letters;
    std::size_t slashes = 0;
    bool blank = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '.' || c == '-') {
            std::size_t end = i;
            while (end < text.size() && (text[end] == '.' || text[end] == '-')) ++end;
            letters.push_back({text.substr(i, end - i), !letters.empty() && (slashes >= 2 || blank)});
            slashes = 0;
            blank = false;
            i = end;
            continue;
        }
        if (c == '/')
            ++slashes;
        else if (IsBlank(static_cast<unsigned char>(c)))
            blank = true;
        else
            ++others;
        ++i;
    }
    return letters;
}

struct MorseMetrics {
    double dot;  // the dot's diameter and the dash's height
    double markGap;
    double dash;
    double sideGap;  // either side of a slash
    double slash;    // the slash's width
    double lineHeight;

    explicit MorseMetrics(double scale)
        : dot(5.5 * scale),
          markGap(0.8 * dot),
          dash(3 * dot),
          sideGap(1.1 * dot),
          slash(0.8 * dot),
          lineHeight(3.4 * dot) {}
    double LetterWidth(std::string_view marks) const {
        double width = 0;
        for (const char c : marks) width += (c == '.' ? dot : dash) + markGap;
        return marks.empty() ? 0 : width - markGap;
    }
    // One slash between letters, two with wider gaps between words.
    double SeparatorWidth(bool word) const { return word ? 3 * sideGap + 2 * slash : 2 * sideGap + slash; }
};

void AddSlashes(const MorseMetrics& m, double x, double middle, bool word, Band& band) {
    x += m.sideGap;
    for (int i = 0; i < (word ? 2 : 1); ++i) {
        band.items.push_back(Rule{.from = {x, middle + m.dot}, .to = {x + m.slash, middle - m.dot}, .lineWidth = 0.9});
        x += m.slash + m.sideGap;
    }
}

void MorseBands(std::string_view output, const BodyStyle& style, BandList& out, std::vector<std::string>& notes) {
    std::size_t others = 0;
    const std::vector<MorseLetter> letters = MorseLetters(output, others);
    if (others > 0) {
        notes.push_back("Morseovka na listu vynechává " + std::to_string(others) +
                        " znaků, které nejsou tečkou, čárkou, lomítkem ani mezerou.");
    }
    const MorseMetrics m(style.scale);
    const double middle = m.lineHeight / 2;
    const double reserve = m.SeparatorWidth(true);
    Band band{.height = m.lineHeight, .items = {}};
    double x = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const MorseLetter& letter = letters[i];
        const double width = m.LetterWidth(letter.marks);
        // A line breaks only between letters; the break keeps the separator
        // at the line's end, so a reader still sees where each word ends.
        if (x > 0) {
            const double separator = m.SeparatorWidth(letter.wordBefore);
            AddSlashes(m, x, middle, letter.wordBefore, band);
            x += separator;
            if (x + width + reserve > style.width) {
                if (!out.Add(std::move(band))) return;
                band = Band{.height = m.lineHeight, .items = {}};
                x = 0;
            }
        }
        for (const char mark : letter.marks) {
            if (mark == '.') {
                band.items.push_back(Dot{.centre = {x + m.dot / 2, middle}, .radius = m.dot / 2});
                x += m.dot + m.markGap;
            } else {
                band.items.push_back(Bar{.rect = {x, middle - m.dot / 2, m.dash, m.dot}});
                x += m.dash + m.markGap;
            }
        }
        x -= m.markGap;
    }
    // The last letter ends with its slash too, as the cipher writes it.
    if (x > 0) {
        AddSlashes(m, x, middle, false, band);
        out.Add(std::move(band));
    }
}

// A run of characters between separators longer than this is no group (no
// letter's number, no letter's code); it is cut into pieces of this length.
constexpr std::size_t kLongestGroup = 6;

// The commas and blanks of letter numbers.
bool IsNumberSeparator(char c) { return c == ',' || IsBlank(static_cast<unsigned char>(c)); }
// The blanks, tabs and word slashes of letter codes.
bool IsCodeSeparator(char c) { return c == '/' || c == kTab || IsBlank(static_cast<unsigned char>(c)); }

// The longest run of characters between separators, up to kLongestGroup.
std::size_t LongestGroup(std::string_view output, bool (*isSeparator)(char)) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char c : output) {
        run = isSeparator(c) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return std::min(longest, kLongestGroup);
}

// How a group stands in its slot.
enum class GroupAlign {
    Centre,
    // At the left of the longest group's room, centred in the slot: the
    // digits of the Polish cross in a column, their dots after them.
    Left,
};

// Groups of characters in equal slots: the numbers of a word, or the codes
// of its letters. A slot's gap stands between words, holding the word mark
// (centred) where there is one; lines break between words, and a word
// longer than a line goes on in the next.
class GroupLines {
public:
    GroupLines(std::size_t longest, GroupAlign align, std::u32string_view wordMark, const BodyStyle& style,
               BandList& out)
        : size_(16 * style.scale),
          slot_(kFontAdvance * size_ * (static_cast<double>(std::max<std::size_t>(3, longest)) + 1)),
          leftInset_(align == GroupAlign::Left ? (slot_ - kFontAdvance * size_ * static_cast<double>(longest)) / 2
                                               : -1),
          lineHeight_(2.2 * size_),
          // The mark stays at the end of a line that breaks between words,
          // so a break inside a word (one without the mark) tells itself apart.
          limit_(style.width - (wordMark.empty() ? 0 : slot_)),
          wordMark_(wordMark),
          out_(out) {}

    // Places a word, or the next part of one when `goesOn`; false once the
    // bands are full.
    bool AddWord(const std::vector<std::u32string>& word, bool goesOn = false) {
        if (word.empty()) return true;
        if (x_ > 0 && !goesOn) {
            if (!wordMark_.empty()) Place(wordMark_, true);
            x_ += slot_;
            if (x_ + slot_ * static_cast<double>(word.size()) > limit_ && !Break()) return false;
        }
        for (const std::u32string& group : word) {
            if (x_ > 0 && x_ + slot_ > limit_ && !Break()) return false;
            Place(group, leftInset_ < 0);
            x_ += slot_;
        }
        return true;
    }
    // A line end of the text: the next word on a new line; a line end on
    // its own leaves an empty line.
    bool EndLine() { return Break(); }
    void Finish() {
        if (!band_.items.empty()) out_.Add(std::move(band_));
    }

private:
    void Place(std::u32string_view text, bool centred) {
        const double textWidth = kFontAdvance * size_ * static_cast<double>(text.size());
        const double inset = centred ? (slot_ - textWidth) / 2 : leftInset_;
        band_.items.push_back(Run(x_ + inset, 1.3 * size_, size_, text));
    }
    bool Break() {
        x_ = 0;
        return out_.Add(std::exchange(band_, Band{.height = lineHeight_, .items = {}}));
    }

    double size_;
    double slot_;
    double leftInset_;  // negative: centred
    double lineHeight_;
    double limit_;
    std::u32string_view wordMark_;
    BandList& out_;
    Band band_{.height = lineHeight_, .items = {}};
    double x_ = 0;
};

// A word's groups go to the lines in parts of at most this many, so a huge
// text is never held twice.
constexpr std::size_t kWordPart = 4096;

// A word's groups handed to the lines part by part.
class WordFeed {
public:
    WordFeed(GroupLines& lines, GlyphMap& glyphs) : lines_(lines), glyphs_(glyphs) {}

    // Adds a group to the word, cut into pieces of kLongestGroup characters;
    // false once the bands are full.
    bool Add(std::string_view group) {
        for (std::size_t piece = 0; piece < group.size(); piece += kLongestGroup) {
            word_.push_back(Characters(group.substr(piece, kLongestGroup), glyphs_));
            if (word_.size() < kWordPart) continue;
            if (!lines_.AddWord(word_, goesOn_)) return false;
            word_.clear();
            goesOn_ = true;
        }
        return true;
    }
    // Ends the word; false once the bands are full.
    bool End() {
        const bool room = lines_.AddWord(word_, goesOn_);
        word_.clear();
        goesOn_ = false;
        return room;
    }

private:
    GroupLines& lines_;
    GlyphMap& glyphs_;
    std::vector<std::u32string> word_;
    bool goesOn_ = false;
};

// Letter numbers: the numbers of a word, each ended by ",", words apart by
// blanks; on the sheet without the commas, a wider gap between words.
void NumberBands(std::string_view output, const BodyStyle& style, GlyphMap& glyphs, BandList& out) {
    GroupLines lines(LongestGroup(output, IsNumberSeparator), GroupAlign::Centre, {}, style, out);
    WordFeed word(lines, glyphs);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= output.size(); ++i) {
        if (i < output.size() && !IsNumberSeparator(output[i])) continue;
        if (!word.Add(output.substr(start, i - start))) return;
        if ((i == output.size() || IsBlank(static_cast<unsigned char>(output[i]))) && !word.End()) return;
        start = i + 1;
    }
    lines.Finish();
}

// Letter codes: the groups of a word apart by blanks, words by "/", each
// line end of the text a line end on the sheet. A word's groups stay on one
// line where they fit; a "/" between words, as the cipher writes it.
void LetterCodeBands(std::string_view output, const BodyStyle& style, GlyphMap& glyphs, BandList& out) {
    GroupLines lines(LongestGroup(output, IsCodeSeparator), GroupAlign::Left, U"/", style, out);
    WordFeed word(lines, glyphs);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= output.size(); ++i) {
        if (i < output.size() && !IsCodeSeparator(output[i])) continue;
        if (!word.Add(output.substr(start, i - start))) return;
        start = i + 1;
        if (i == output.size()) break;
        const char c = output[i];
        if (c == '/' && !word.End()) return;
        if (c == kCr || c == kLf) {
            if (!word.End() || !lines.EndLine()) return;
            if (c == kCr && i + 1 < output.size() && output[i + 1] == kLf) start = ++i + 1;
        }
    }
    if (word.End()) lines.Finish();
}

// The square of the Polybius cipher for the teams to fill in: 5 x 5 empty
// cells in a frame, the column numbers 1 to 5 above and the row numbers at
// the left. It holds no letters: a square made with a key word would give
// the key away.
void EmptySquareBand(const BodyStyle& style, BandList& out) {
    const double cell = 30 * style.scale;
    const double size = 14 * style.scale;
    const double gap = 1.2 * cell;  // from the groups above
    // The square with its row numbers centred on the page.
    const double left = (style.width + cell - 5 * cell) / 2;
    const double top = gap + cell;
    Band band{.height = top + 5 * cell, .items = {}};
    auto label = [&](std::size_t k, double centreX, double centreY) {
        const char32_t digit = U'1' + static_cast<char32_t>(k);
        band.items.push_back(Run(centreX - Advance(size) / 2, centreY + 0.36 * size, size, {&digit, 1}, true));
    };
    for (std::size_t k = 0; k < 5; ++k) {
        const double at = cell * static_cast<double>(k);
        label(k, left + at + cell / 2, top - cell / 2);
        label(k, left - cell / 2, top + at + cell / 2);
        for (std::size_t column = 0; column < 5; ++column) {
            const Rect rect{left + cell * static_cast<double>(column), top + at, cell, cell};
            band.items.push_back(Box{.rect = rect, .lineWidth = 0.8});
        }
    }
    band.items.push_back(Box{.rect = {left, top, 5 * cell, 5 * cell}, .lineWidth = 1.6});
    out.Add(std::move(band));
}

// "A–H": the letters of set k of n, as the letter sets divide the alphabet.
std::u32string SetRange(std::size_t k, std::size_t n) {
    const auto first = static_cast<char32_t>('A' + 26 * k / n);
    const auto last = static_cast<char32_t>('A' + 26 * (k + 1) / n - 1);
    if (first == last) return {first};
    return {first, U'\u2013', last};
}

// Letter sets: the sets between the separator lines, each on a row of its
// own labelled with its number and letters.
void LetterSetBands(std::string_view output, const BodyStyle& style, GlyphMap& glyphs, BandList& out) {
    std::vector<std::string> sets;
    bool separated = false;
    std::string current;
    for (const std::string_view line : PanelLines(output)) {
        if (line == kLetterSetSeparator) {
            if (separated) sets.push_back(std::move(current));
            current.clear();
            separated = true;
        } else if (!line.empty()) {
            if (!separated) sets.emplace_back(line);  // a text without separators: each line a set
            current += line;
        }
    }
    const double size = 18 * style.scale;
    const double labelSize = 12 * style.scale;
    const double labelWidth = Advance(labelSize) * 10;
    const double lineHeight = 1.8 * size;
    // Each letter followed by a space, so the letters stand apart.
    const std::size_t perLine = std::max<std::size_t>(1, CharsPerLine(style.width - labelWidth, size) / 2);
    for (std::size_t k = 0; k < sets.size(); ++k) {
        const std::string number = std::to_string(k + 1) + ".";
        std::u32string label(number.begin(), number.end());
        if (separated && sets.size() <= 26) label += U' ' + SetRange(k, sets.size());
        const std::u32string letters = Characters(sets[k], glyphs);
        std::size_t at = 0;
        do {
            Band band{.height = lineHeight, .items = {}};
            if (at == 0) band.items.push_back(Run(0, 1.1 * size, labelSize, label, true));
            std::u32string spaced;
            for (std::size_t i = at; i < letters.size() && i < at + perLine; ++i) {
                spaced.push_back(letters[i]);
                spaced.push_back(U' ');
            }
            band.items.push_back(Run(labelWidth, 1.1 * size, size, spaced));
            at += perLine;
            if (at >= letters.size())
                band.items.push_back(
                    Rule{.from = {0, lineHeight - 2}, .to = {style.width, lineHeight - 2}, .lineWidth = 0.4});
            if (!out.Add(std::move(band))) return;
        } while (at < letters.size());
    }
}

}  // namespace

bool BandList::Add(Band band) {
    if (full_) return false;
    height_ += band.height;
    bands_.push_back(std::move(band));
    full_ = height_ > budget_;
    return !full_;
}

char32_t GlyphMap::Char(unsigned char byte) {
    if (byte == kTab) return U' ';
    const char32_t c = Cp1250ToUnicode(byte);
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        ++missing_[c];
        return kReplacement;
    }
    return c;
}

char32_t GlyphMap::Unicode(char32_t c) {
    if (c < 0x20) return U' ';
    if (c >= 0xA0 && c <= 0xFF) return c;
    const int byte = UnicodeToCp1250(c);
    if (byte < 0) {
        ++missing_[c];
        return kReplacement;
    }
    return Char(static_cast<unsigned char>(byte));
}

std::vector<std::string> GlyphMap::Notes() const {
    std::vector<std::string> notes;
    for (const auto& [c, count] : missing_) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        notes.push_back("Znak " + std::string(code) + " nemá v písmu tvar; na listu je místo něj " +
                        Utf8(std::u32string(1, kReplacement)) + " (" + std::to_string(count) + "×).");
    }
    return notes;
}

std::string Utf8(std::u32string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char32_t c : text) AppendUtf8(utf8, c);
    return utf8;
}

std::u32string PrintableUtf8(std::string_view utf8, GlyphMap& glyphs) {
    std::u32string text;
    text.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t extra = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = lead < 0x80 ? lead : extra == 0 ? kReplacement : lead & (0x3Fu >> extra);
        for (std::size_t k = 1; k <= extra && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        text.push_back(glyphs.Unicode(c));
        i += extra + 1;
    }
    return text;
}

void RunningTextBands(std::string_view text, double size, const BodyStyle& style, GlyphMap& glyphs, BandList& out) {
    const std::size_t perLine = CharsPerLine(style.width, size);
    if (style.fiveLetterGroups) {
        std::string letters;
        letters.reserve(text.size());
        for (const char c : text)
            if (!IsBlank(static_cast<unsigned char>(c))) letters.push_back(c);
        AddTextLines(FiveLetterGroups(Characters(letters, glyphs)), size, perLine, out);
        return;
    }
    for (const std::string_view line : PanelLines(text)) {
        if (out.full()) return;
        AddTextLines(Characters(line, glyphs), size, perLine, out);
    }
}

Status BodyBands(OutputKind kind, std::string_view output, const BodyStyle& style, GlyphMap& glyphs, BandList& out,
                 std::vector<std::string>& notes) {
    switch (kind) {
        case OutputKind::Grid:
            return GridBands(output, style, glyphs, out);
        case OutputKind::Morse:
            MorseBands(output, style, out, notes);
            return Done{};
        case OutputKind::NumberGroups:
            NumberBands(output, style, glyphs, out);
            return Done{};
        case OutputKind::LetterSets:
            LetterSetBands(output, style, glyphs, out);
            return Done{};
        case OutputKind::LetterCodes:
            LetterCodeBands(output, style, glyphs, out);
            return Done{};
        case OutputKind::SquareCodes:
            LetterCodeBands(output, style, glyphs, out);
            EmptySquareBand(style, out);
            return Done{};
        case OutputKind::RunningText:
            break;
    }
    RunningTextBands(output, 18 * style.scale, style, glyphs, out);
    return Done{};
}

}  // namespace sifry::handout
