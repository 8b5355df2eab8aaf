/*
 * Draws a laid-out sheet with cairo, as PDF bytes, PNG bytes or raw pixels, and finds the fonts
 * for it through fontconfig. PdfBytes and DrawnPage first check that the regular face was found,
 * then pass pages to DrawPage, which visits the items with a Painter. PngBytes and PageRaster both
 * start from the image that DrawnPage makes and differ in how they take the pixels out. Item
 * coordinates are points, and DrawnPage sets the scale to pixels. The font faces are shared by all
 * calls, while each surface belongs to the call that created it.
 */
#include "handout/cairo_render.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <variant>

namespace sifry::handout {

namespace {

// The matched font pattern for the handout's family, or null when the
// family is not installed (fontconfig then offers some other font).
FcPattern* MatchFont(bool bold) {
    // The caller owns the returned pattern and must destroy it. Both substitutions have to run
    // before FcFontMatch, which expects a pattern with the configuration's rules and the defaults
    // already filled in.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFontFamily));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // The string stays owned by the match, so it is not freed here and is valid only while the
    // match lives.
    FcChar8* family = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(family)) == kFontFamily)
        return match;
    if (match != nullptr) FcPatternDestroy(match);
    return nullptr;
}

Failure MissingFont() {
    return Failure{std::string("Písmo ") + kFontFamily + " není nainstalováno (balíček fonts-dejavu-core).",
                   std::nullopt};
}

// The two faces, found once for the life of the program.
struct Fonts {
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;

    static const Fonts& Get() {
        // A local static is initialised once even when several threads arrive together. A failed
        // search is kept too: a font installed while the program runs is not picked up by the
        // renderer until a restart.
        static const Fonts fonts = Load();
        return fonts;
    }

private:
    static Fonts Load() {
        Fonts fonts;
        FcPattern* regular = MatchFont(false);
        FcPattern* bold = MatchFont(true);
        if (regular != nullptr) fonts.regular = cairo_ft_font_face_create_for_pattern(regular);
        if (bold != nullptr) fonts.bold = cairo_ft_font_face_create_for_pattern(bold);
        // cairo keeps its own reference to each pattern.
        if (regular != nullptr) FcPatternDestroy(regular);
        if (bold != nullptr) FcPatternDestroy(bold);
        // Without a bold face, bold text is drawn in the regular one, so callers need to check
        // only `regular` for null.
        if (fonts.bold == nullptr) fonts.bold = fonts.regular;
        return fonts;
    }
};

// The visitor for std::visit, with one overload for each kind of item; a new kind in Item will not
// compile until it has an overload here. It only borrows the context and the fonts.
struct Painter {
    cairo_t* cr;
    const Fonts& fonts;

    void operator()(const TextRun& run) const {
        cairo_set_font_face(cr, run.bold ? fonts.bold : fonts.regular);
        cairo_set_font_size(cr, run.size);
        // The point is the left end of the text's baseline, not the top of its letters.
        cairo_move_to(cr, run.at.x, run.at.y);
        cairo_show_text(cr, run.utf8.c_str());
    }
    void operator()(const Box& box) const {
        cairo_rectangle(cr, box.rect.x, box.rect.y, box.rect.width, box.rect.height);
        // cairo centres a stroke on its path, so half of the line width falls outside the
        // rectangle.
        cairo_set_line_width(cr, box.lineWidth);
        cairo_stroke(cr);
    }
    void operator()(const Dot& dot) const {
        // Showing text leaves a current point behind, and an arc would be joined to it by a line.
        // A new sub-path cuts that link.
        cairo_new_sub_path(cr);
        cairo_arc(cr, dot.centre.x, dot.centre.y, dot.radius, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    void operator()(const Bar& bar) const {
        cairo_rectangle(cr, bar.rect.x, bar.rect.y, bar.rect.width, bar.rect.height);
        cairo_fill(cr);
    }
    void operator()(const Rule& rule) const {
        // Dashes of 4 points with gaps of 3. A count of 0 makes the line solid, and the reset
        // after the stroke keeps the dashes out of a Box drawn next with the same context.
        const double dashes[] = {4, 3};
        cairo_set_dash(cr, dashes, rule.dashed ? 2 : 0, 0);
        cairo_move_to(cr, rule.from.x, rule.from.y);
        cairo_line_to(cr, rule.to.x, rule.to.y);
        cairo_set_line_width(cr, rule.lineWidth);
        cairo_stroke(cr);
        cairo_set_dash(cr, dashes, 0, 0);
    }
};

void DrawPage(cairo_t* cr, const Page& page) {
    // The colour must be set here because DrawnPage leaves the context's source white after
    // painting the background.
    cairo_set_source_rgb(cr, 0, 0, 0);
    const Painter painter{cr, Fonts::Get()};
    for (const Item& item : page.items) std::visit(painter, item);
}

// cairo's write callback: the closure is the std::string that collects the output, and the data
// comes in consecutive pieces.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Failure CairoFailure(cairo_status_t status) {
    return Failure{std::string("Zadání nelze vykreslit: ") + cairo_status_to_string(status), std::nullopt};
}

}  // namespace

Outcome<std::string> FontFile(bool bold) {
    FcPattern* match = MatchFont(bold);
    if (match == nullptr) return MissingFont();
    FcChar8* file = nullptr;
    std::string path;
    // The path is copied into a std::string before the pattern that owns the characters is
    // destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
    return path;
}

Outcome<std::string> PdfBytes(const Sheet& sheet, const std::string& title) {
    if (Fonts::Get().regular == nullptr) return MissingFont();
    // Declared before the surface so that it is destroyed after it: the surface may still write
    // through the callback while it is being closed, also on an early return.
    std::string bytes;
    const Surface surface(cairo_pdf_surface_create_for_stream(&AppendBytes, &bytes, sheet.width, sheet.height),
                          &cairo_surface_destroy);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Šifry");
    {
        const Context cr(cairo_create(surface.get()), &cairo_destroy);
        for (const Page& page : sheet.pages) {
            DrawPage(cr.get(), page);
            cairo_show_page(cr.get());
        }
        // An error stays in a cairo context once it has happened, so one check after the last page
        // covers all the drawing calls.
        if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS)
            return CairoFailure(status);
    }
    // Finishing writes the rest of the document to `bytes`; before this the PDF is incomplete, and
    // a failure in these last writes shows only in the surface's status.
    cairo_surface_finish(surface.get());
    if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS)
        return CairoFailure(status);
    return bytes;
}

namespace {

// The page drawn on white into a new image surface.
Outcome<Surface> DrawnPage(const Sheet& sheet, std::size_t page, double dpi) {
    if (Fonts::Get().regular == nullptr) return MissingFont();
    // A point is 1/72 inch. At 150 dpi the scale is about 2.083, so a page of 595.28 by 841.89
    // points becomes 1240 by 1754 pixels.
    const double scale = dpi / 72;
    const auto width = static_cast<int>(std::lround(sheet.width * scale));
    const auto height = static_cast<int>(std::lround(sheet.height * scale));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), &cairo_surface_destroy);
    if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS)
        return CairoFailure(status);
    const Context cr(cairo_create(surface.get()), &cairo_destroy);
    // A new image surface starts out black in this format, so the white comes first. It is painted
    // before the scaling, over the whole surface.
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), scale, scale);
    // A page number past the end is not an error: the image stays blank white. WriteHandout relies
    // on this for a sheet without pages.
    if (page < sheet.pages.size()) DrawPage(cr.get(), sheet.pages[page]);
    if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS)
        return CairoFailure(status);
    // Completes pending drawing, which cairo requires before the pixels are read directly, as
    // PageRaster does.
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace

Outcome<std::string> PngBytes(const Sheet& sheet, std::size_t page, double dpi) {
    Outcome<Surface> surface = DrawnPage(sheet, page, dpi);
    if (!surface) return surface.failure();
    std::string bytes;
    if (const cairo_status_t status = cairo_surface_write_to_png_stream(surface.value().get(), &AppendBytes, &bytes);
        status != CAIRO_STATUS_SUCCESS)
        return CairoFailure(status);
    return bytes;
}

Outcome<PageImage> PageRaster(const Sheet& sheet, std::size_t page, double dpi) {
    Outcome<Surface> surface = DrawnPage(sheet, page, dpi);
    if (!surface) return surface.failure();
    cairo_surface_t* image = surface.value().get();
    PageImage result;
    result.width = cairo_image_surface_get_width(image);
    result.height = cairo_image_surface_get_height(image);
    result.stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    // The pixels are copied because the surface is freed on return. The product is taken in
    // std::size_t, so a large image does not overflow int.
    result.pixels.assign(data,
                         data + static_cast<std::size_t>(result.stride) * static_cast<std::size_t>(result.height));
    return result;
}

}  // namespace sifry::handout
