// The page's window onto the cipher library: the command rows and the panel
// tools as the page lists them, and every command run exactly as sifry-cli
// runs it (UTF-8 at the edges, code page 1250 and CR LF line ends inside).
// The page keeps no command logic of its own; it calls these functions.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/decoders.h"
#include "ciphers/morse.h"
#include "ciphers/outcome.h"
#include "ciphers/padding.h"
#include "ciphers/panel_model.h"
#include "ciphers/text.h"
#include "frontend/command_arguments.h"
#include "frontend/panel_command.h"
#include "frontend/panel_text.h"
#include "richtext/document_file.h"
#include "richtext/file_type.h"
#include "richtext/rtf.h"
#include "solver/solver.h"

namespace {

using emscripten::val;

// How many unmatched Morse groups the page names; the rest it only counts.
constexpr std::size_t kNamedUnmatchedGroups = 5;
// How many characters of a candidate the solver's list shows, as "solve --top"
// does; the whole reading stands under the list.
constexpr std::size_t kPreviewLength = 60;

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
    result.set("text", Str(sifry::frontend::PanelTextToUtf8(panelText)));
    return result;
}

val DialogOf(const std::optional<sifry::DialogSettings>& settings) {
    if (!settings) return val::null();
    val dialog = val::object();
    dialog.set("label", Str(settings->label));
    dialog.set("maxValue", settings->maxValue);
    dialog.set("checkBoxShown", settings->checkBoxShown);
    return dialog;
}

// Whether the row's dialog asks for a key word: "none", "optional" or "required".
const char* KeyWordOf(const sifry::CipherCommand& row) {
    switch (row.keyWord) {
        case sifry::KeyWord::None:
            return "none";
        case sifry::KeyWord::Optional:
            return "optional";
        case sifry::KeyWord::Required:
            return "required";
    }
    return "none";
}

// The key word as typed (UTF-8) in code page 1250, checked for the row as
// sifry-cli checks --key; the failure's reason is the Czech sentence.
sifry::Outcome<sifry::Text> KeyFor(const sifry::CipherCommand& row, const std::string& utf8Key) {
    sifry::CommandParams params;
    if (row.keyWord == sifry::KeyWord::None) return params.key;
    const sifry::Outcome<sifry::Text> key = sifry::frontend::Utf8ToPanelText(utf8Key);
    if (!key) return sifry::Failure{"Klíč smí obsahovat jen písmena.", std::nullopt};
    params.key = key.value();
    if (const sifry::Status checked = sifry::CheckKey(row, params); !checked) return checked.failure();
    return params.key;
}

// A key word that does not do: the Czech reason, shown as it is (`keyError`).
val KeyRefused(const sifry::Failure& failure) {
    val result = Failed(failure.reason);
    result.set("keyError", true);
    return result;
}

// The row's item of the "Dešifrování" menu: its caption, the dialog the
// decoder asks, and the sentence that says why there is no way back (then
// the page runs nothing). Null where the menu has no item for the row.
val DecoderOf(const sifry::CipherCommand& row) {
    if (row.decodeCaption == nullptr) return val::null();
    val decoder = val::object();
    decoder.set("caption", Str(row.decodeCaption));
    decoder.set("dialog", DialogOf(sifry::DecoderDialog(row)));
    if (row.decode == nullptr) {
        decoder.set("refusal", Str(row.decodeRefusal != nullptr ? row.decodeRefusal : ""));
    }
    return decoder;
}

// Where the first unmatched Morse groups of the decoded text start, as
// {line, column} from 1, by the decoder's own rule: a group is the marks
// before a terminator (any other byte) or the end of the text. "Morse ->
// Latin" counts only the first ten marks and reads "." and "-"; the decoder
// of "Latin -> Morse" reads every mark it knows and the encoder's punctuation.
val UnmatchedMorsePositions(std::string_view text, std::size_t limit, bool handWritten) {
    val positions = val::array();
    std::size_t found = 0;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    std::size_t groupStart = 0;
    std::string lookedUp;
    auto markOf = [handWritten](char c) -> char {
        if (c == '.' || c == '-') return c;
        if (!handWritten) return 0;
        if (c == '\x95' || c == '\xB7') return '.';
        if (c == '\x96' || c == '\x97' || c == '_') return '-';
        return 0;
    };
    auto matched = [handWritten](const std::string& group) {
        bool known = true;
        if (handWritten) {
            (void)sifry::DecodeMorse(group, [&known](std::string_view) { known = false; });
        } else {
            (void)sifry::MorseToChar(group, &known);
        }
        return known;
    };
    auto endGroup = [&](std::size_t at) {
        if (!matched(lookedUp + "/")) {
            val position = val::object();
            position.set("line", static_cast<double>(line));
            position.set("column", static_cast<double>((lookedUp.empty() ? at : groupStart) - lineStart + 1));
            positions.call<void>("push", position);
            ++found;
        }
        lookedUp.clear();
    };
    for (std::size_t i = 0; i < text.size() && found < limit; ++i) {
        const char c = text[i];
        if (const char mark = markOf(c)) {
            if (lookedUp.empty()) groupStart = i;
            if (handWritten || lookedUp.size() < 10) lookedUp += mark;
            continue;
        }
        // The decoder of "Latin -> Morse" reads separators between groups as gaps.
        if (!handWritten || !lookedUp.empty()) endGroup(i);
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    if (!lookedUp.empty() && found < limit) endGroup(text.size());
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
        item.set("bytewise", row.bytewise);
        item.set("submenu", row.submenu != nullptr ? Str(row.submenu) : val::null());
        item.set("dialog", DialogOf(row.dialog));
        item.set("keyWord", Str(KeyWordOf(row)));
        item.set("decoder", DecoderOf(row));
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
// random letters of the padding; `key` is the key word of a cipher that
// takes one (a wrong one fails with the reason in Czech).
val RunCommand(const std::string& name, const std::string& utf8, int count, bool skipBlanks, const std::string& key,
               unsigned seedLow, unsigned seedHigh) {
    const std::optional<sifry::frontend::PanelCommand> command = sifry::frontend::FindPanelCommand(name);
    if (!command) return Failed("unknown command: " + name);
    sifry::CommandParams params;
    if (const auto* cipher = std::get_if<sifry::frontend::CipherRun>(&*command)) {
        const sifry::Outcome<sifry::Text> checkedKey = KeyFor(*cipher->row, key);
        if (!checkedKey) return KeyRefused(checkedKey.failure());
        params.key = checkedKey.value();
    }

    sifry::Outcome<sifry::Text> input = sifry::frontend::Utf8ToPanelText(utf8);
    if (!input) return Failed(input.failure().reason);

    sifry::LetterRandom random((std::uint64_t{seedHigh} << 32) | seedLow);
    std::size_t unmatched = 0;
    val groups = val::array();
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
    // A cipher or a panel tool always runs; only a decoder can fail.
    (void)sifry::frontend::RunIntoPanel(*command, std::move(input).value(), params, output);
    val result = Succeeded(output.text());
    result.set("unmatched", static_cast<double>(unmatched));
    result.set("unmatchedGroups", groups);
    result.set("unmatchedAt",
               unmatched > 0 ? UnmatchedMorsePositions(panelText, kNamedUnmatchedGroups, false) : val::array());
    return result;
}

// Runs the decoder of a cipher, by the cipher's sifry-cli name, on the input
// panel's UTF-8 text, as "sifry-cli decode NAME [COUNT]" does. A failure
// carries sifry-cli's message (`error`); a text that does not fit also
// names the place and the reason apart (`line`, `column`, `reason`), and a
// cipher without a way back says so (`refused`).
val RunDecoder(const std::string& name, const std::string& utf8, int count, const std::string& key) {
    const sifry::CipherCommand* row = sifry::FindCommandByCliName(name);
    if (row == nullptr) return Failed("no decoder: " + name);
    if (const std::optional<std::string> refusal = sifry::frontend::DecodeRefusal(*row)) {
        val refused = Failed(*refusal);
        refused.set("refused", true);
        return refused;
    }
    const sifry::Outcome<sifry::Text> checkedKey = KeyFor(*row, key);
    if (!checkedKey) return KeyRefused(checkedKey.failure());
    sifry::Outcome<sifry::Text> input = sifry::frontend::Utf8ToPanelText(utf8, row->decodeReadsMorseMarks);
    if (!input) return Failed(input.failure().reason);

    std::size_t unmatched = 0;
    val groups = val::array();
    sifry::CommandParams params;
    params.count = count;
    params.key = checkedKey.value();
    params.onUnmatched = [&](std::string_view lookedUp) {
        if (unmatched++ < kNamedUnmatchedGroups) groups.call<void>("push", Str(lookedUp));
    };
    const sifry::Outcome<sifry::CommandOutput> decoded = sifry::RunDecoder(*row, input.value(), params);
    if (!decoded) {
        const sifry::Failure& failure = decoded.failure();
        val result = Failed(sifry::frontend::DecodeError(input.value(), failure));
        result.set("reason", Str(failure.reason));
        if (failure.offset) {
            const sifry::PanelPosition at = sifry::PositionInPanel(input.value(), *failure.offset);
            result.set("line", static_cast<double>(at.line));
            result.set("column", static_cast<double>(at.column));
        }
        return result;
    }
    sifry::PanelModel output;
    sifry::Deliver(decoded.value(), output);
    val result = Succeeded(output.text());
    result.set("unmatched", static_cast<double>(unmatched));
    result.set("unmatchedGroups", groups);
    result.set("unmatchedAt",
               unmatched > 0 ? UnmatchedMorsePositions(input.value(), kNamedUnmatchedGroups, row->decodeReadsMorseMarks)
                             : val::array());
    return result;
}

// "Přečíst posun znaků (7)": a step's menu caption without its dots, and the
// count, as the window's solver dialog names it.
std::string StepCaption(const sifry::DecodeStep& step) {
    const sifry::CipherCommand* row = sifry::FindCommandByCliName(step.cliName);
    std::string caption =
        row != nullptr && row->decodeCaption != nullptr ? row->decodeCaption : std::string(step.cliName);
    if (caption.ends_with("...")) caption.resize(caption.size() - 3);
    if (step.count) caption += " (" + std::to_string(*step.count) + ")";
    return caption;
}

std::string RecipeCaption(const sifry::Recipe& recipe) {
    if (recipe.empty()) return "Beze změny";
    std::string caption;
    for (const sifry::DecodeStep& step : recipe) caption += (caption.empty() ? "" : " → ") + StepCaption(step);
    return caption;
}

// The solver's candidates for the input panel's UTF-8 text, best first, as
// "sifry-cli solve" ranks them: {recipe (sifry-cli's words), caption (the
// menu's), score (one decimal, as sifry-cli writes it), percent (how well it
// reads next to the best, 0 to 100), text, preview, line (the line of "solve
// --top")}, all UTF-8; and `verdict`, the sentences that say what the solver
// found (the window's). `limit` 0: the window's number.
val Solve(const std::string& utf8, int limit) {
    val result = val::object();
    result.set("available", true);
    sifry::Outcome<sifry::Text> input = sifry::frontend::Utf8ToPanelText(utf8);
    if (!input) {
        result.set("ok", false);
        result.set("error", Str(input.failure().reason));
        return result;
    }
    sifry::SolveOptions options;
    if (limit > 0) options.limit = static_cast<std::size_t>(limit);
    const std::string_view cipherText = sifry::UpToNul(input.value());
    const sifry::SolveResult solved = sifry::Solve(cipherText, options);
    val list = val::array();
    for (std::size_t i = 0; i < solved.candidates.size() && i < options.limit; ++i) {
        const sifry::Candidate& candidate = solved.candidates[i];
        const std::string line = sifry::frontend::PanelTextToUtf8(sifry::CandidateLine(candidate));
        sifry::PanelModel panel;
        const sifry::Outcome<sifry::Text> whole = sifry::WholeText(candidate, cipherText);
        panel.SetText(whole.ok() ? whole.value() : candidate.text);
        val item = val::object();
        item.set("recipe", Str(sifry::RecipeText(candidate.recipe)));
        item.set("caption", Str(RecipeCaption(candidate.recipe)));
        item.set("score", Str(line.substr(0, line.find('\t'))));
        item.set("percent", sifry::ScorePercent(candidate, solved.candidates.front()));
        item.set("text", Str(sifry::frontend::PanelTextToUtf8(panel.text())));
        item.set("preview", Str(sifry::frontend::PanelTextToUtf8(sifry::Preview(candidate.text, kPreviewLength))));
        item.set("line", Str(line));
        list.call<void>("push", item);
    }
    val verdict = val::array();
    for (const std::string_view sentence : sifry::VerdictSentences(solved)) verdict.call<void>("push", Str(sentence));
    result.set("ok", true);
    result.set("candidates", list);
    result.set("verdict", verdict);
    return result;
}

// An opened file's bytes as the input panel takes them: RTF, UTF-8 or code
// page 1250 through the same reader as the window and sifry-cli -i.
val ReadDocument(const std::string& bytes) {
    const sifry::FileKind kind = sifry::KindOfDocument(bytes);
    if (kind == sifry::FileKind::NotText) {
        val refused = Failed(std::string(sifry::kNotTextReason) + ".");
        refused.set("notText", true);
        return refused;
    }
    const sifry::RichDocument document = sifry::DecodeDocument(bytes);
    const sifry::Outcome<sifry::Text> converted = sifry::frontend::DocumentToPanelText(document.text);
    if (!converted) return Failed(converted.failure().reason);
    val result = Succeeded(converted.value());
    result.set("kind", kind == sifry::FileKind::Rtf     ? "rtf"
                       : kind == sifry::FileKind::Utf8  ? "utf8"
                       : kind == sifry::FileKind::Utf16 ? "utf16"
                                                        : "cp1250");
    return result;
}

// A panel's UTF-8 text as the RTF document "Uložit" writes (bytes).
val WriteRtfDocument(const std::string& utf8) {
    const sifry::Outcome<sifry::Text> panel = sifry::frontend::Utf8ToPanelText(utf8);
    if (!panel) return Failed(panel.failure().reason);
    const std::string rtf =
        sifry::WriteRtf(sifry::frontend::PanelTextToDocument(panel.value()), sifry::frontend::SavedPanelFormat());
    val result = val::object();
    result.set("ok", true);
    result.set("bytes", Bytes(rtf));
    return result;
}

// A share link's command (`cmd`) and the parts after it ("count=3",
// "keep-blanks"; each already percent-decoded, in an array), by the rules
// sifry-cli applies to its COMMAND, COUNT and --keep-blanks: a link runs
// what sifry-cli runs and refuses what it refuses. A count left out is 1,
// as the page's links have always had it. Gives {ok, name, decode, tool,
// count, skipBlanks}, or {ok: false, error} with the reason in Czech (a
// cipher without a way back: its own sentence).
val ParseLinkCommand(const std::string& name, const val& parts) {
    const std::string leftAlone = "; text je ve vstupním panelu.";
    const bool decode = name.starts_with("decode-");
    const std::string commandName = decode ? name.substr(7) : name;
    std::optional<sifry::frontend::PanelCommand> command;
    if (!decode) {
        command = sifry::frontend::FindPanelCommand(commandName);
    } else if (const sifry::CipherCommand* row = sifry::FindCommandByCliName(commandName)) {
        if (std::optional<std::string> refusal = sifry::frontend::DecodeRefusal(*row)) return Failed(*refusal);
        command = sifry::frontend::DecoderRun{row};
    }
    if (!command) return Failed("Příkaz „" + name + "“ z odkazu neznám" + leftAlone);

    bool takesCount = false;
    std::string cliName;
    const sifry::CipherCommand* row = nullptr;
    if (const auto* cipher = std::get_if<sifry::frontend::CipherRun>(&*command)) {
        takesCount = cipher->row->dialog.has_value();
        cliName = cipher->row->cliName;
        row = cipher->row;
    } else if (const auto* decoder = std::get_if<sifry::frontend::DecoderRun>(&*command)) {
        takesCount = sifry::DecoderDialog(*decoder->row).has_value();
        cliName = decoder->row->cliName;
        row = decoder->row;
    } else {
        cliName = std::get<sifry::frontend::PanelToolRun>(*command).tool->cliName;
    }

    const std::vector<std::string> texts = emscripten::vecFromJSArray<std::string>(parts);
    std::vector<sifry::frontend::ArgumentPart> split;
    std::optional<std::string> key;
    for (const std::string& text : texts) {
        const sifry::frontend::ArgumentPart part = sifry::frontend::SplitArgumentPart(text);
        if (part.name == "key") {
            // The key word, as sifry-cli's --key: only for a command that takes one.
            if (row == nullptr || row->keyWord == sifry::KeyWord::None)
                return Failed("Příkaz „" + name + "“ žádný klíč nebere" + leftAlone);
            key = std::string(part.value.value_or(""));
            continue;
        }
        if (part.name == "count") {
            const std::string count(part.value.value_or(""));
            if (!sifry::frontend::ParseCount(count))
                return Failed("Počet „" + count + "“ v odkazu není celé číslo od -2147483648 do 2147483647" +
                              leftAlone);
            if (!takesCount) return Failed("Příkaz „" + name + "“ žádný počet nebere" + leftAlone);
        }
        split.push_back(part);
    }
    const sifry::Outcome<sifry::frontend::CommandArguments> parsed = sifry::frontend::ParseCommandArguments(split);
    if (!parsed) return Failed("Odkaz nelze použít (" + parsed.failure().reason + ")" + leftAlone);
    if (row != nullptr && row->keyWord != sifry::KeyWord::None) {
        if (!key && row->keyWord == sifry::KeyWord::Required)
            return Failed("Příkaz „" + name + "“ potřebuje klíč (key=…)" + leftAlone);
        const sifry::Outcome<sifry::Text> checkedKey = KeyFor(*row, key.value_or(""));
        if (!checkedKey) return Failed(checkedKey.failure().reason + " Text je ve vstupním panelu.");
    }
    val result = val::object();
    result.set("ok", true);
    result.set("name", Str(cliName));
    result.set("decode", std::holds_alternative<sifry::frontend::DecoderRun>(*command));
    result.set("tool", std::holds_alternative<sifry::frontend::PanelToolRun>(*command));
    result.set("count", parsed.value().count);
    result.set("skipBlanks", parsed.value().skipBlanks);
    result.set("key", Str(key.value_or("")));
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
    emscripten::function("parseLinkCommand", &ParseLinkCommand);
}
