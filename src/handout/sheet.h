// A printed handout as data: pages of positioned text, boxes and marks, in
// points (1/72 inch) from each page's top left corner, y growing downwards.
// Every renderer (SVG, PDF, PNG, the window's painter) draws exactly this.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace sifry::handout {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Text in the handout's font; its baseline starts at `at`.
struct TextRun {
    Point at;
    double size = 12;
    bool bold = false;
    std::string utf8;
};

// An outlined rectangle: a grid cell.
struct Box {
    Rect rect;
    double lineWidth = 1;
};

// A filled circle: a Morse dot.
struct Dot {
    Point centre;
    double radius = 1;
};

// A filled rectangle: a Morse dash.
struct Bar {
    Rect rect;
};

// A straight line: a slash between Morse letters, a cut mark, a fold line.
struct Rule {
    Point from;
    Point to;
    double lineWidth = 1;
    bool dashed = false;
};

using Item = std::variant<TextRun, Box, Dot, Bar, Rule>;

struct Page {
    std::vector<Item> items;
};

struct Sheet {
    double width = 0;  // of every page, in points
    double height = 0;
    std::vector<Page> pages;
    // What the sheet could not show as given, one Czech sentence each (UTF-8).
    std::vector<std::string> notes;
};

// Every renderer draws text in this monospace font, which has a glyph for
// every printable character of code page 1250; the layout measures text by
// its advance, the same for every character, in ems.
inline constexpr const char* kFontFamily = "DejaVu Sans Mono";
inline constexpr double kFontAdvance = 1233.0 / 2048.0;

}  // namespace sifry::handout
