// The page's "Zadání k tisku": the handout of the output panel laid out by
// the same code as sifry-cli --handout and the window's "Tisk zadání...",
// as SVG pages (cairo does not run in the page, so there is no PDF here).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>

#include "ciphers/commands.h"
#include "frontend/panel_text.h"
#include "handout/layout.h"
#include "handout/svg.h"

namespace {

using emscripten::val;

constexpr std::string_view kDecodePrefix = "decode-";

// The row that last wrote the output panel ("shift", "decode-shift"), and
// whether it was its decoder; null for a panel tool or the solver.
const sifry::CipherCommand* RowOf(std::string_view command, bool& decoded) {
    decoded = command.starts_with(kDecodePrefix);
    if (decoded) command.remove_prefix(kDecodePrefix.size());
    return sifry::FindCommandByCliName(command);
}

// The title a handout of that command's output starts with.
std::string HandoutTitle(const std::string& command) {
    bool decoded = false;
    const sifry::CipherCommand* row = RowOf(command, decoded);
    if (row == nullptr) return {};
    return decoded ? sifry::handout::DecoderTitle(*row) : sifry::handout::DefaultTitle(*row);
}

val Failed(const std::string& reason) {
    val result = val::object();
    result.set("ok", false);
    result.set("error", reason);
    return result;
}

// The handout's pages as SVG documents, the whole sheet as one SVG file, and
// what the sheet could not show as given.
val Handout(const std::string& command, const std::string& outputUtf8, const std::string& inputUtf8,
            const std::string& title, const std::string& instructions, int answerKey, int copies, bool letter,
            bool fiveLetterGroups) {
    const sifry::Outcome<sifry::Text> output = sifry::frontend::Utf8ToPanelText(outputUtf8);
    if (!output) return Failed(output.failure().reason);
    const sifry::Outcome<sifry::Text> answer = sifry::frontend::Utf8ToPanelText(inputUtf8);
    if (!answer) return Failed(answer.failure().reason);
    bool decoded = false;
    const sifry::CipherCommand* row = RowOf(command, decoded);
    sifry::handout::SheetOptions options;
    options.title = title;
    options.instructions = instructions;
    options.answerKey = answerKey == 2   ? sifry::handout::AnswerKey::FoldStrip
                        : answerKey == 1 ? sifry::handout::AnswerKey::SeparatePage
                                         : sifry::handout::AnswerKey::None;
    options.copies = copies;
    options.paper = letter ? sifry::handout::Paper::Letter : sifry::handout::Paper::A4;
    options.fiveLetterGroups = fiveLetterGroups;
    const sifry::OutputKind kind = row != nullptr && !decoded ? row->outputKind : sifry::OutputKind::RunningText;
    const sifry::Outcome<sifry::handout::Sheet> sheet =
        sifry::handout::LayOutHandout({.kind = kind, .output = output.value(), .answer = answer.value()}, options);
    if (!sheet) return Failed(sheet.failure().reason);
    val pages = val::array();
    for (std::size_t i = 0; i < sheet.value().pages.size(); ++i)
        pages.call<void>("push", sifry::handout::PageSvg(sheet.value(), i));
    val notes = val::array();
    for (const std::string& note : sheet.value().notes) notes.call<void>("push", note);
    val result = val::object();
    result.set("ok", true);
    result.set("kind", static_cast<int>(kind));
    result.set("pages", pages);
    result.set("svg", sifry::handout::SheetSvg(sheet.value()));
    result.set("notes", notes);
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(sifry_handout) {
    emscripten::function("handoutTitle", &HandoutTitle);
    emscripten::function("handout", &Handout);
}
