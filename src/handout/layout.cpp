/*
 * Lays out a handout as pages of positioned items, ready for a renderer. LayOutHandout turns the
 * title, instructions, output and answer into bands, and PageFlow stacks these into the pages of a
 * single copy. PlaceCopies then repeats each such page on the paper, and an answer key on its own
 * pages is added after that at full size. One GlyphMap goes through all the text steps, so its
 * notes are read last. Each stage that can grow is checked against kMaxPages.
 */
#include "handout/layout.h"

#include <algorithm>
#include <utility>

#include "handout/body.h"

namespace sifry::handout {

namespace {

// Lengths are in points, 72 to the inch, so a millimetre is about 2.835.
constexpr double kMillimetre = 72.0 / 25.4;
// Far enough from every edge for any printer, and for cutting copies apart.
constexpr double kMargin = 12 * kMillimetre;

// The width of one character. The font is monospaced, so wrapping and right alignment can simply
// multiply it by a number of characters.
double Advance(double size) { return kFontAdvance * size; }

// The sizes' factor: smaller type when copies share a page.
double ScaleFor(int copies) { return copies >= 4 ? 0.62 : copies == 2 ? 0.8 : 1.0; }

// Lines of a text in the front end's own UTF-8, wrapped at blanks to `width`.
void AddWrapped(std::string_view utf8, double size, bool bold, double width, GlyphMap& glyphs,
                std::vector<Band>& bands) {
    // At least five characters a line, so that a very small width still makes progress.
    const auto perLine = std::max<std::size_t>(5, static_cast<std::size_t>(width / Advance(size)));
    std::u32string_view rest;
    const std::u32string text = PrintableUtf8(utf8, glyphs);
    rest = text;
    while (!rest.empty()) {
        // The search includes the position just after a full line, so a word that ends exactly at
        // the edge stays whole: with 10 characters a line, a blank at index 10 gives a line of 10.
        std::size_t cut = rest.size() <= perLine ? rest.size() : rest.rfind(U' ', perLine);
        // No blank in reach, or only one at the very start: the word is cut at the full width,
        // which also rules out an empty line.
        if (cut == std::u32string_view::npos || cut == 0) cut = std::min(perLine, rest.size());
        Band band{.height = 1.35 * size, .items = {}};
        // The baseline lies one type size below the band's top; the remaining 0.35 of the size is
        // room for descenders and spacing.
        band.items.push_back(TextRun{.at = {0, size}, .size = size, .bold = bold, .utf8 = Utf8(rest.substr(0, cut))});
        bands.push_back(std::move(band));
        rest.remove_prefix(cut);
        while (!rest.empty() && rest.front() == U' ') rest.remove_prefix(1);
    }
}

// The title and the instructions, with a rule below them.
std::vector<Band> HeaderBands(const std::string& title, const std::string& instructions, double width, double scale,
                              GlyphMap& glyphs) {
    std::vector<Band> bands;
    AddWrapped(title, 20 * scale, true, width, glyphs, bands);
    AddWrapped(instructions, 12 * scale, false, width, glyphs, bands);
    // With neither title nor instructions there is no header at all, not even the rule.
    if (bands.empty()) return bands;
    const double gap = 14 * scale;
    // At scale 1 the band is 28 points high with the rule 7 points down, which leaves 21 points
    // between the rule and the body.
    Band rule{.height = 2 * gap, .items = {}};
    rule.items.push_back(Rule{.from = {0, gap / 2}, .to = {width, gap / 2}, .lineWidth = 0.6});
    bands.push_back(std::move(rule));
    return bands;
}

// Works on its own copy of the item, so the same band can be put on several pages, as the header
// is, and the same page can be repeated for each copy.
Item Moved(Item item, double dx, double dy) {
    std::visit(
        [dx, dy](auto& shape) {
            using T = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<T, TextRun>) {
                shape.at = {shape.at.x + dx, shape.at.y + dy};
            } else if constexpr (std::is_same_v<T, Dot>) {
                shape.centre = {shape.centre.x + dx, shape.centre.y + dy};
            } else if constexpr (std::is_same_v<T, Rule>) {
                shape.from = {shape.from.x + dx, shape.from.y + dy};
                shape.to = {shape.to.x + dx, shape.to.y + dy};
            } else {
                // The remaining shapes, Box and Bar, are both placed by their rectangle.
                shape.rect.x += dx;
                shape.rect.y += dy;
            }
        },
        item);
    return item;
}

double Height(const std::vector<Band>& bands) {
    double height = 0;
    for (const Band& band : bands) height += band.height;
    return height;
}

// Stacks bands into pages of the content rectangle: the header at the top
// of every page, the body flowing on, the foot at the bottom of the last
// page; "2/3" at the foot of each page when there is more than one.
class PageFlow {
public:
    // The header is kept by reference and put on each new page, so it must outlive the flow.
    PageFlow(Rect content, const std::vector<Band>& header, double scale)
        : content_(content), header_(header), numberSize_(8 * scale) {}

    // The room on one page for the body.
    double BodyRoom() const { return content_.height - Height(header_) - 2 * numberSize_; }

    // Meant to be called once per flow, since the page numbers are added at its end, when the
    // total is known.
    void Place(const std::vector<Band>& body, const std::vector<Band>& foot) {
        NewPage();
        for (const Band& band : body) {
            // A band that does not fit starts a new page, unless the page has no body yet. Without
            // the second condition, a band taller than the room would leave a page with nothing
            // but the header before it.
            if (y_ + band.height > Bottom() && y_ > bodyTop_) NewPage();
            Put(band);
        }
        const double footHeight = Height(foot);
        if (!foot.empty() && y_ + footHeight > Bottom()) NewPage();
        // The foot is pushed down to the bottom edge, whatever space the body left above it. With
        // an empty foot this places nothing.
        y_ = Bottom() - footHeight;
        for (const Band& band : foot) Put(band);
        if (pages_.size() > 1) Number();
    }

    std::vector<Page>& pages() { return pages_; }

private:
    // Two lines of the number's size are kept free on every page, even when there turns out to be
    // one page and no number, because the total is not known while the bands are placed.
    double Bottom() const { return content_.y + content_.height - 2 * numberSize_; }

    void NewPage() {
        pages_.emplace_back();
        y_ = content_.y;
        for (const Band& band : header_) Put(band);
        bodyTop_ = y_;
    }

    void Put(const Band& band) {
        for (const Item& item : band.items) pages_.back().items.push_back(Moved(item, content_.x, y_));
        y_ += band.height;
    }

    void Number() {
        const std::size_t count = pages_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::string text = std::to_string(i + 1) + "/" + std::to_string(count);
            // Right-aligned by the character width. The text is ASCII digits and a slash, so its
            // bytes are its characters.
            const double x = content_.x + content_.width - Advance(numberSize_) * static_cast<double>(text.size());
            pages_[i].items.push_back(
                TextRun{.at = {x, content_.y + content_.height}, .size = numberSize_, .bold = false, .utf8 = text});
        }
    }

    Rect content_;
    // Not owned; see the constructor.
    const std::vector<Band>& header_;
    double numberSize_;
    std::vector<Page> pages_;
    double y_ = 0;
    // Where the body starts on the current page; y_ above this value means that the page already
    // holds some of it.
    double bodyTop_ = 0;
};

// The answer key as a strip to fold under: a dashed fold line, its label and
// the text in small type.
std::vector<Band> FoldStripBands(std::string_view answer, double width, double scale, GlyphMap& glyphs, double budget) {
    const double labelSize = 9 * scale;
    // The fold line is at the strip's top edge and the label's baseline 1.5 label sizes below it:
    // at scale 1, 13.5 points down in a band of 19.8.
    Band fold{.height = 2.2 * labelSize, .items = {}};
    fold.items.push_back(Rule{.from = {0, 0}, .to = {width, 0}, .lineWidth = 0.6, .dashed = true});
    fold.items.push_back(TextRun{.at = {0, 1.5 * labelSize},
                                 .size = labelSize,
                                 .bold = false,
                                 .utf8 = "Řešení – před rozdáním přehněte dozadu podél čáry"});
    BandList bands(budget);
    bands.Add(std::move(fold));
    RunningTextBands(answer, 10 * scale, BodyStyle{.width = width, .pageHeight = budget, .scale = scale}, glyphs,
                     bands);
    // An empty result tells the caller that the strip outgrew its budget. A strip that fits is
    // never empty, as it has at least the fold line.
    if (bands.full()) return {};
    return std::move(bands.bands());
}

Failure TooLong() {
    return Failure{"Zadání by mělo víc než " + std::to_string(kMaxPages) + " stran. Zkraťte text.", std::nullopt};
}

// `count` copies of each of a copy's pages on a page of the paper, with
// dashed cut lines between them.
std::vector<Page> PlaceCopies(const std::vector<Page>& copyPages, int count, double width, double height) {
    // `count` is 1, 2 or 4 here. Two copies are stacked one above the other; four fill the
    // quarters row by row, so copy 1 is at the top right and copy 2 at the bottom left.
    const bool twoColumns = count >= 4;
    const bool twoRows = count >= 2;
    std::vector<Page> pages;
    for (const Page& copy : copyPages) {
        Page page;
        for (int i = 0; i < count; ++i) {
            const double dx = twoColumns && i % 2 == 1 ? width / 2 : 0;
            const double dy = twoRows && i >= (twoColumns ? 2 : 1) ? height / 2 : 0;
            for (const Item& item : copy.items) page.items.push_back(Moved(item, dx, dy));
        }
        // The cut lines stop 4 mm short of the paper's edge.
        const double edge = kMargin / 3;
        if (twoRows)
            page.items.push_back(
                Rule{.from = {edge, height / 2}, .to = {width - edge, height / 2}, .lineWidth = 0.5, .dashed = true});
        if (twoColumns)
            page.items.push_back(
                Rule{.from = {width / 2, edge}, .to = {width / 2, height - edge}, .lineWidth = 0.5, .dashed = true});
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace

// Letter is 8.5 by 11 inches, 612 by 792 points; any other value gets A4, about 595.3 by 841.9.
double PaperWidth(Paper paper) { return paper == Paper::Letter ? 612 : 210 * kMillimetre; }
double PaperHeight(Paper paper) { return paper == Paper::Letter ? 792 : 297 * kMillimetre; }

namespace {

// Strips any mix of dots and blanks from the end: "Posun. .." becomes "Posun". Dots inside the
// title stay.
std::string WithoutDots(std::string title) {
    while (!title.empty() && (title.back() == '.' || title.back() == ' ')) title.pop_back();
    return title;
}

}  // namespace

std::string DefaultTitle(const CipherCommand& command) { return WithoutDots(command.caption); }

std::string DecoderTitle(const CipherCommand& command) {
    // A command without a caption of its own for decoding falls back to the general one.
    return WithoutDots(command.decodeCaption != nullptr ? command.decodeCaption : command.caption);
}

Outcome<Sheet> LayOutHandout(const HandoutText& text, const SheetOptions& options) {
    Sheet sheet;
    sheet.width = PaperWidth(options.paper);
    sheet.height = PaperHeight(options.paper);
    // Only 1, 2 and 4 copies have a layout: 3 becomes 1, and anything above 4 becomes 4.
    const int copies = options.copies >= 4 ? 4 : options.copies == 2 ? 2 : 1;
    const double scale = ScaleFor(copies);
    const double copyWidth = copies >= 4 ? sheet.width / 2 : sheet.width;
    const double copyHeight = copies >= 2 ? sheet.height / 2 : sheet.height;
    const double margin = copies == 1 ? kMargin : kMargin * 0.8;
    // In the coordinates of the top left copy; PlaceCopies later shifts the items for the others.
    const Rect content{margin, margin, copyWidth - 2 * margin, copyHeight - 2 * margin};

    GlyphMap glyphs;
    const std::vector<Band> header = HeaderBands(options.title, options.instructions, content.width, scale, glyphs);
    PageFlow copyFlow(content, header, scale);
    // No more body than this can fit in the allowed pages, so a list that outgrows it is rejected
    // before any page is built.
    const double budget = copyFlow.BodyRoom() * kMaxPages;
    const BodyStyle style{.width = content.width,
                          .pageHeight = copyFlow.BodyRoom(),
                          .scale = scale,
                          .fiveLetterGroups = options.fiveLetterGroups};
    BandList body(budget);
    if (Status laid = BodyBands(text.kind, text.output, style, glyphs, body, sheet.notes); !laid) return laid.failure();
    if (body.full()) return TooLong();

    // Without an answer there is no key, whichever kind was asked for.
    AnswerKey key = text.answer.empty() ? AnswerKey::None : options.answerKey;
    std::vector<Band> strip;
    if (key == AnswerKey::FoldStrip) {
        // A strip taller than a good part of the page goes on pages of its own.
        const double most = 0.4 * copyFlow.BodyRoom();
        strip = FoldStripBands(text.answer, content.width, scale, glyphs, most);
        if (strip.empty()) {
            key = AnswerKey::SeparatePage;
            sheet.notes.push_back("Řešení se do proužku nevejde, je na zvláštní stránce.");
        }
    }
    copyFlow.Place(body.bands(), strip);
    // Needed besides the budget: breaks between bands leave space unused, and the strip may need
    // one more page, so a body within the budget can still take too many pages.
    if (copyFlow.pages().size() > static_cast<std::size_t>(kMaxPages)) return TooLong();
    sheet.pages = PlaceCopies(copyFlow.pages(), copies, sheet.width, sheet.height);

    if (key == AnswerKey::SeparatePage) {
        const Rect page{kMargin, kMargin, sheet.width - 2 * kMargin, sheet.height - 2 * kMargin};
        const std::string keyTitle = options.title.empty() ? "Řešení" : "Řešení: " + options.title;
        const std::vector<Band> keyHeader = HeaderBands(keyTitle, "", page.width, 1, glyphs);
        // The key has a flow of its own at scale 1, so it is not repeated per copy and its pages
        // are numbered separately.
        PageFlow keyFlow(page, keyHeader, 1);
        BandList keyBody(keyFlow.BodyRoom() * kMaxPages);
        RunningTextBands(text.answer, 12, BodyStyle{.width = page.width, .pageHeight = keyFlow.BodyRoom(), .scale = 1},
                         glyphs, keyBody);
        if (keyBody.full()) return TooLong();
        keyFlow.Place(keyBody.bands(), {});
        for (Page& keyPage : keyFlow.pages()) sheet.pages.push_back(std::move(keyPage));
    }
    // Checked once more because the copies and the key may each be within the limit but exceed it
    // together.
    if (sheet.pages.size() > static_cast<std::size_t>(kMaxPages)) return TooLong();
    // Read only now, so that characters replaced in the answer are counted as well as those in the
    // header and the body.
    for (std::string& note : glyphs.Notes()) sheet.notes.push_back(std::move(note));
    return sheet;
}

}  // namespace sifry::handout
