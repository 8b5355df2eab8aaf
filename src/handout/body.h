// The body of a handout, one layout per kind of output, as horizontal bands
// that the page layout stacks and breaks into pages.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/outcome.h"
#include "handout/sheet.h"

namespace sifry::handout {

// A horizontal strip of a page: its items' x count from the content's left
// edge, their y from the strip's top. Pages break only between bands.
struct Band {
    double height = 0;
    std::vector<Item> items;
};

// Bands in reading order, up to a total height: a text too long to print
// stops the layout early instead of laying out every page first.
class BandList {
public:
    explicit BandList(double heightBudget) : budget_(heightBudget) {}
    // Adds the band; false once the bands have outgrown the budget.
    bool Add(Band band);
    bool full() const { return full_; }
    std::vector<Band>& bands() { return bands_; }
    double height() const { return height_; }

private:
    double budget_;
    double height_ = 0;
    bool full_ = false;
    std::vector<Band> bands_;
};

// The characters of code-page-1250 text as the font draws them, counting
// those it cannot draw.
class GlyphMap {
public:
    // A TAB as a space; a control character (no glyph in the font) as U+FFFD.
    char32_t Char(unsigned char byte);
    // A character of the front end's own text (a title): a control as a
    // space; one outside code page 1250 and Latin-1 (perhaps not in the
    // font) as U+FFFD. Latin-1 holds the "è" of "Vigenèrova šifra".
    char32_t Unicode(char32_t c);
    // One sentence per character that was replaced, in Czech (UTF-8).
    std::vector<std::string> Notes() const;

private:
    std::map<char32_t, std::size_t> missing_;
};

// The character drawn in place of one the font has no glyph for.
inline constexpr char32_t kReplacement = U'\uFFFD';

std::string Utf8(std::u32string_view text);
// UTF-8 (a title, instructions) as the font draws it.
std::u32string PrintableUtf8(std::string_view utf8, GlyphMap& glyphs);

// Where and how big the body is.
struct BodyStyle {
    double width = 0;       // of the content, in points
    double pageHeight = 0;  // the room for the body on one page
    double scale = 1;       // the sizes' factor: smaller when copies share a page
    bool fiveLetterGroups = false;
};

// Text in monospace lines of `size` points, broken between words (between
// groups of five letters when asked), a word longer than a line cut.
void RunningTextBands(std::string_view text, double size, const BodyStyle& style, GlyphMap& glyphs, BandList& out);

// The body for the output of a command of the given kind; fails where the
// output cannot fit the page at all (a grid wider than the page). Notes on
// what the layout left out go to `notes`.
Status BodyBands(OutputKind kind, std::string_view output, const BodyStyle& style, GlyphMap& glyphs, BandList& out,
                 std::vector<std::string>& notes);

}  // namespace sifry::handout
