// The page's window onto the cipher library: the command rows and the panel
// tools as the page lists them, and every command run exactly as sifry-cli
// runs it (UTF-8 at the edges, code page 1250 and CR LF line ends inside).
// The page keeps no command logic of its own; it calls these functions.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ciphers/commands.h"
#include "ciphers/morse.h"
#include "ciphers/outcome.h"
#include "ciphers/padding.h"
#include "ciphers/panel_model.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/cli_text.h"
#include "richtext/document_file.h"
#include "richtext/rtf.h"

namespace {

using emscripten::val;

// How many unmatched Morse groups the page names; the rest it only counts.
constexpr std::size_t kNamedUnmatchedGroups = 5;

// embind hands a std::string to JavaScript as UTF-8.
val Str(std::string_view utf8) { return val(std::string(utf8)); }

val Bytes(std::string_view bytes) {
    // A copy owned by JavaScript: the view into the heap dies with `bytes`.
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())))
        .call<val>("slice");
}

val Failed(std::string_view reason) {
    val result = val::object();
    result.set("ok", false);
    result.set("error", Str(reason));
    return result;
}

val Succeeded(std::string_view panelText) {
    val result = val::object();
    result.set("ok", true);
    result.set("text", Str(sifry::cli::PanelTextToUtf8(panelText)));
    return result;
}

// A row's decoder, when the command table has one for it. The table gains
// its decoder fields in a later change; until then no row has a decoder and
// the page hides its "Dešifrování" menu.
template <typename Row>
bool HasDecoder(const Row& row) {
    if constexpr (requires { row.decode; }) {
        return row.decode != nullptr;
    } else {
        return false;
    }
}

template <typename Row>
val DecoderOf(const Row& row) {
    val decoder = val::object();
    if constexpr (requires {
                      row.decodeCaption;
                      row.decodeRefusal;
                  }) {
        if (row.decodeCaption != nullptr) decoder.set("caption", Str(row.decodeCaption));
        if (row.decodeRefusal != nullptr) decoder.set("refusal", Str(row.decodeRefusal));
    }
    return decoder;
}

val DialogOf(const sifry::CipherCommand& row) {
    if (!row.dialog) return val::null();
    val dialog = val::object();
    dialog.set("label", Str(row.dialog->label));
    dialog.set("maxValue", row.dialog->maxValue);
    dialog.set("checkBoxShown", row.dialog->checkBoxShown);
    return dialog;
}

// Where the first unmatched Morse groups of the decoded text start, as
// {line, column} from 1, by the decoder's own rule: a group is the marks
// before a terminator (any other byte), of which only the first ten count,
// and a group without a terminator at the end is dropped.
val UnmatchedMorsePositions(std::string_view text, std::size_t limit) {
    val positions = val::array();
    std::size_t found = 0;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    std::size_t groupStart = 0;
    std::string lookedUp;
    for (std::size_t i = 0; i < text.size() && found < limit; ++i) {
        const char c = text[i];
        if (c == '.' || c == '-') {
            if (lookedUp.empty()) groupStart = i;
            if (lookedUp.size() < 10) lookedUp += c;
            continue;
        }
        bool matched = true;
        (void)sifry::MorseToChar(lookedUp + "/", &matched);
        if (!matched) {
            const std::size_t at = lookedUp.empty() ? i : groupStart;
            val position = val::object();
            position.set("line", static_cast<double>(line));
            position.set("column", static_cast<double>(at - lineStart + 1));
            positions.call<void>("push", position);
            ++found;
        }
        lookedUp.clear();
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return positions;
}

// The "Šifry" commands in menu order, as the page lays out its menu and toolbar.
val CommandRows() {
    val rows = val::array();
    for (const sifry::CipherCommand& row : sifry::CipherCommands()) {
        val item = val::object();
        item.set("name", Str(row.cliName));
        item.set("caption", Str(row.caption));
        item.set("hint", Str(row.hint));
        item.set("imageIndex", row.imageIndex);
        item.set("separatorAfter", row.separatorAfter);
        item.set("dialog", DialogOf(row));
        item.set("decoder", HasDecoder(row) ? DecoderOf(row) : val::null());
        rows.call<void>("push", item);
    }
    return rows;
}

// The panel tools that change a panel's text, with their hints.
val PanelToolRows() {
    val rows = val::array();
    for (const sifry::PanelToolInfo& tool : sifry::PanelTools()) {
        val item = val::object();
        item.set("name", Str(tool.cliName));
        item.set("hint", Str(tool.hint));
        rows.call<void>("push", item);
    }
    return rows;
}

// Runs a cipher command or a panel tool by its sifry-cli name on the UTF-8
// text of the input panel; gives the output panel's text as UTF-8, or the
// reason the input could not be taken. `seedLow`/`seedHigh` make the
// random letters of the padding.
val RunCommand(const std::string& name, const std::string& utf8, int count, bool skipBlanks, unsigned seedLow,
               unsigned seedHigh) {
    sifry::cli::CliCommand command;
    command.cipher = sifry::FindCommandByCliName(name);
    if (command.cipher == nullptr) command.tool = sifry::FindPanelToolByCliName(name);
    if (command.cipher == nullptr && command.tool == nullptr) return Failed("unknown command: " + name);

    sifry::Outcome<sifry::Text> input = sifry::cli::Utf8ToPanelText(utf8);
    if (!input) return Failed(input.failure().reason);

    sifry::LetterRandom random((std::uint64_t{seedHigh} << 32) | seedLow);
    std::size_t unmatched = 0;
    val groups = val::array();
    sifry::CommandParams params;
    params.count = count;
    params.skipBlanks = skipBlanks;
    params.random = &random;
    params.onUnmatched = [&](std::string_view lookedUp) {
        if (unmatched++ < kNamedUnmatchedGroups) groups.call<void>("push", Str(lookedUp));
    };

    // Only the Morse decoder reports unmatched groups, and it reads the
    // panel's text as it stands: the places are looked for in a copy.
    const std::string panelText = input.value();
    sifry::PanelModel output;
    sifry::cli::RunIntoPanel(command, std::move(input).value(), params, output);
    val result = Succeeded(output.text());
    result.set("unmatched", static_cast<double>(unmatched));
    result.set("unmatchedGroups", groups);
    result.set("unmatchedAt", unmatched > 0 ? UnmatchedMorsePositions(panelText, kNamedUnmatchedGroups) : val::array());
    return result;
}

// A decoder's result as the page takes it: the output panel's text or the
// reason it could not decode.
template <typename Result>
val DecodedResult(Result&& result) {
    using R = std::decay_t<Result>;
    if constexpr (std::is_same_v<R, sifry::Outcome<sifry::Text>>) {
        if (!result.ok()) return Failed(result.failure().reason);
        sifry::PanelModel panel;
        panel.SetText(result.value());
        return Succeeded(panel.text());
    } else if constexpr (std::is_same_v<R, sifry::CommandOutput>) {
        sifry::PanelModel panel;
        sifry::Deliver(result, panel);
        return Succeeded(panel.text());
    } else if constexpr (std::is_convertible_v<R, std::string_view>) {
        sifry::PanelModel panel;
        panel.SetText(result);
        return Succeeded(panel.text());
    } else {
        return Failed("decoder gives an unknown result");
    }
}

// A decoder by the sifry-cli name of its cipher, on the input panel's UTF-8
// text. The decoders join the command table later, as the rows' `decode`;
// until then no row has one and the page never asks.
template <typename Row>
val DecodeWith(const Row& row, std::string_view panelText, const sifry::CommandParams& params) {
    if constexpr (requires { row.decode(panelText, params); }) {
        return DecodedResult(row.decode(panelText, params));
    } else {
        return Failed(std::string("no decoder: ") + row.cliName);
    }
}

val RunDecoder(const std::string& name, const std::string& utf8, int count, bool skipBlanks) {
    const sifry::CipherCommand* row = sifry::FindCommandByCliName(name);
    if (row == nullptr || !HasDecoder(*row)) return Failed("no decoder: " + name);
    sifry::Outcome<sifry::Text> input = sifry::cli::Utf8ToPanelText(utf8);
    if (!input) return Failed(input.failure().reason);
    sifry::CommandParams params;
    params.count = count;
    params.skipBlanks = skipBlanks;
    return DecodeWith(*row, input.value(), params);
}

// The solver's ranked candidates for the UTF-8 text: an array of
// {recipe, score, text}. The solver library is wired in later; until then
// `available` is false and the page says that it cannot solve yet.
val Solve(const std::string& /*utf8*/) {
    val result = val::object();
    result.set("available", false);
    result.set("candidates", val::array());
    return result;
}

// An opened file's bytes as the input panel takes them: RTF, UTF-8 or code
// page 1250 through the same reader as the window and sifry-cli -i.
val ReadDocument(const std::string& bytes) {
    const sifry::FileKind kind = sifry::KindOfDocument(bytes);
    const sifry::RichDocument document = sifry::DecodeDocument(bytes);
    const sifry::Outcome<sifry::Text> converted = sifry::cli::DocumentToPanelText(document.text);
    if (!converted) return Failed(converted.failure().reason);
    val result = Succeeded(converted.value());
    result.set("kind", kind == sifry::FileKind::Rtf ? "rtf" : kind == sifry::FileKind::Utf8 ? "utf8" : "cp1250");
    return result;
}

// A panel's UTF-8 text as the RTF document "Uložit" writes (bytes).
val WriteRtfDocument(const std::string& utf8) {
    const sifry::Outcome<sifry::Text> panel = sifry::cli::Utf8ToPanelText(utf8);
    if (!panel) return Failed(panel.failure().reason);
    const std::string rtf =
        sifry::WriteRtf(sifry::cli::PanelTextToDocument(panel.value()), sifry::cli::SavedPanelFormat());
    val result = val::object();
    result.set("ok", true);
    result.set("bytes", Bytes(rtf));
    return result;
}

// The text of an unmatched Morse group's message, as the window shows it.
val UnmatchedMorseMessage() { return Str(sifry::kMorseUnmatchedMessage); }

}  // namespace

EMSCRIPTEN_BINDINGS(sifry) {
    emscripten::function("commandRows", &CommandRows);
    emscripten::function("panelToolRows", &PanelToolRows);
    emscripten::function("runCommand", &RunCommand);
    emscripten::function("runDecoder", &RunDecoder);
    emscripten::function("solve", &Solve);
    emscripten::function("readDocument", &ReadDocument);
    emscripten::function("writeRtf", &WriteRtfDocument);
    emscripten::function("unmatchedMorseMessage", &UnmatchedMorseMessage);
}
