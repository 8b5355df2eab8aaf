/*
 * Turns a laid-out sheet into SVG text by appending to one string. Header leaves an svg and a g
 * element open, AppendPage adds the pages, and the two public functions write the closing tags
 * themselves. AppendPage paints the paper and sends the page's items through ItemWriter, which
 * shifts them down by the page's offset, so a single page and a stack of pages share the same
 * drawing code.
 */
#include "handout/svg.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <variant>

namespace sifry::handout {

namespace {

constexpr double kPageGap = 18;

// At most two decimals, without trailing zeros: 12.5 gives "12.5" and 100 gives "100". "%.2f"
// always writes a decimal separator, so the loop stops there and cannot eat the zeros of the whole
// part.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string number = text;
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and is cut to "-0".
    return number == "-0" ? "0" : number;
}

// Enough for element content but not for attribute values, as quotes pass unchanged. Going byte by
// byte is fine: no byte of a multi-byte UTF-8 character equals these ASCII signs.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
}

// A type added to Item needs an overload here, or std::visit does not compile.
struct ItemWriter {
    std::string& out;
    double dy;

    void operator()(const TextRun& run) const {
        out += "<text x=\"" + Number(run.at.x) + "\" y=\"" + Number(run.at.y + dy) + "\" font-size=\"" +
               Number(run.size) + "\"";
        if (run.bold) out += " font-weight=\"bold\"";
        out += ">";
        AppendEscaped(out, run.utf8);
        out += "</text>\n";
    }
    void operator()(const Box& box) const {
        out += "<rect x=\"" + Number(box.rect.x) + "\" y=\"" + Number(box.rect.y + dy) + "\" width=\"" +
               Number(box.rect.width) + "\" height=\"" + Number(box.rect.height) + "\" fill=\"none\" stroke=\"#000\"" +
               " stroke-width=\"" + Number(box.lineWidth) + "\"/>\n";
    }
    // No fill is given, so SVG's default black applies, as for Bar.
    void operator()(const Dot& dot) const {
        out += "<circle cx=\"" + Number(dot.centre.x) + "\" cy=\"" + Number(dot.centre.y + dy) + "\" r=\"" +
               Number(dot.radius) + "\"/>\n";
    }
    void operator()(const Bar& bar) const {
        out += "<rect x=\"" + Number(bar.rect.x) + "\" y=\"" + Number(bar.rect.y + dy) + "\" width=\"" +
               Number(bar.rect.width) + "\" height=\"" + Number(bar.rect.height) + "\"/>\n";
    }
    void operator()(const Rule& rule) const {
        out += "<line x1=\"" + Number(rule.from.x) + "\" y1=\"" + Number(rule.from.y + dy) + "\" x2=\"" +
               Number(rule.to.x) + "\" y2=\"" + Number(rule.to.y + dy) + "\" stroke=\"#000\" stroke-width=\"" +
               Number(rule.lineWidth) + "\"";
        if (rule.dashed) out += " stroke-dasharray=\"4 3\"";
        out += "/>\n";
    }
};

std::string Header(double width, double height) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           Number(width) + "pt\" height=\"" + Number(height) + "pt\" viewBox=\"0 0 " + Number(width) + " " +
           Number(height) + "\">\n<g font-family=\"" + kFontFamily + ", monospace\" xml:space=\"preserve\">\n";
}

void AppendPage(std::string& out, const Sheet& sheet, const Page& page, double dy) {
    out += "<rect x=\"0\" y=\"" + Number(dy) + "\" width=\"" + Number(sheet.width) + "\" height=\"" +
           Number(sheet.height) + "\" fill=\"#fff\"/>\n";
    const ItemWriter writer{out, dy};
    for (const Item& item : page.items) std::visit(writer, item);
}

}  // namespace

std::string PageSvg(const Sheet& sheet, std::size_t page) {
    std::string out = Header(sheet.width, sheet.height);
    // A page number past the end gives an empty document of the page's size.
    if (page < sheet.pages.size()) AppendPage(out, sheet, sheet.pages[page], 0);
    return out + "</g>\n</svg>\n";
}

std::string SheetSvg(const Sheet& sheet) {
    const std::size_t count = std::max<std::size_t>(1, sheet.pages.size());
    // One gap fewer than pages: two pages 800 high give 2 * 818 - 18 = 1618, the second starting
    // at 818. An empty sheet counts as one page here, so the height stays positive.
    const double height = static_cast<double>(count) * (sheet.height + kPageGap) - kPageGap;
    std::string out = Header(sheet.width, height);
    if (count > 1)
        out += "<rect width=\"" + Number(sheet.width) + "\" height=\"" + Number(height) + "\" fill=\"#ccc\"/>\n";
    for (std::size_t i = 0; i < sheet.pages.size(); ++i)
        AppendPage(out, sheet, sheet.pages[i], static_cast<double>(i) * (sheet.height + kPageGap));
    return out + "</g>\n</svg>\n";
}

}  // namespace sifry::handout
