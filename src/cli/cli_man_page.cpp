/*
 * Fills the gaps of a roff page from the command tables. CompleteManPage splits the page into
 * lines, gathers the names its tags already describe, once for commands and once for decoders,
 * then copies the lines, putting the generated entries before each mark. The marks themselves stay
 * in the result. The split lines are views into the caller's page, which must live until the copy
 * is done.
 */
#include "cli/cli_man_page.h"

#include <set>
#include <sstream>
#include <vector>

#include "ciphers/commands.h"

namespace sifry::cli {

namespace {

// Text as roff prints it: a backslash and a hyphen-minus escaped.
std::string Roff(std::string_view text) {
    std::string out;
    // A single pass over the input, so the backslashes it adds are not escaped again: a-b becomes
    // a\-b.
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// A tag line's words with roff's quotes and escapes gone: `.BI "shift " COUNT`
// gives "shift COUNT", `.B decode columns\-alt` gives "decode columns-alt".
std::string TagWords(std::string_view line) {
    const std::size_t space = line.find(' ');
    std::string words;
    if (space == std::string_view::npos) return words;
    for (std::size_t i = space + 1; i < line.size(); ++i) {
        if (line[i] == '"') continue;
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
            words += '-';
            ++i;
            continue;
        }
        words += line[i];
    }
    return words;
}

std::vector<std::string_view> Lines(std::string_view page) {
    std::vector<std::string_view> lines;
    while (!page.empty()) {
        const std::size_t end = page.find('\n');
        // Without a newline end is npos, and substr takes the whole rest. A final newline adds no
        // empty line: "a\n\nb\n" gives "a", "" and "b".
        lines.push_back(page.substr(0, end));
        page = end == std::string_view::npos ? std::string_view() : page.substr(end + 1);
    }
    return lines;
}

// The names the .TP items of the page describe: the first word of each tag,
// or for a decoder "decode NAME" the name after it.
std::set<std::string> DescribedNames(const std::vector<std::string_view>& lines, bool decoders) {
    std::set<std::string> names;
    // Written as i + 1 < size because the tag is read from the next line; a .TP on the last line
    // has none.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != ".TP") continue;
        std::istringstream words(TagWords(lines[i + 1]));
        std::string first;
        std::string second;
        words >> first >> second;
        if (decoders && first == "decode") names.insert(second);
        if (!decoders && first != "decode") names.insert(first);
    }
    return names;
}

// ".TP" and the tag: the name in bold, COUNT in italics where it takes one.
std::string Tag(std::string_view name, bool takesCount) {
    // The quotes keep the blank after the name inside the bold argument; .BI sets its arguments
    // side by side without one.
    if (!takesCount) return ".TP\n.B " + Roff(name) + "\n";
    return ".TP\n.BI \"" + Roff(name) + " \" COUNT\n";
}

std::string Quoted(std::string_view text) { return "\\(lq" + Roff(text) + "\\(rq"; }

std::string CipherEntries(const std::set<std::string>& described) {
    std::string entries;
    for (const CipherCommand& row : CipherCommands()) {
        if (described.contains(row.cliName)) continue;
        entries += Tag(row.cliName, row.dialog.has_value()) + Quoted(row.caption) + ".\n";
        if (row.dialog)
            entries += ".I COUNT\nis the number the window's dialog asks for, " + Quoted(row.dialog->label) + ".\n";
    }
    return entries;
}

std::string ToolEntries(const std::set<std::string>& described) {
    std::string entries;
    for (const PanelToolInfo& tool : PanelTools()) {
        if (described.contains(tool.cliName)) continue;
        entries += Tag(tool.cliName, false) + Roff(tool.description) + " (the button " + Quoted(tool.hint) + ").\n";
    }
    return entries;
}

std::string DecoderEntries(const std::set<std::string>& described) {
    std::string entries;
    for (const CipherCommand& row : CipherCommands()) {
        // A row without a decode function has no decoder to describe, whatever the page says.
        if (row.decode == nullptr || described.contains(row.cliName)) continue;
        entries += Tag("decode " + std::string(row.cliName), DecoderDialog(row).has_value());
        if (row.decodeCaption != nullptr) entries += Quoted(row.decodeCaption) + ".\n";
        // .BR joins its arguments, so the period follows the bold name directly, in roman type.
        entries += "The way back of\n.BR " + Roff(row.cliName) + " .\n";
    }
    return entries;
}

}  // namespace

std::string CompleteManPage(std::string_view page) {
    const std::vector<std::string_view> lines = Lines(page);
    // Both sets are complete before the first line is copied, so an item that stands after a mark
    // still keeps its entry from being generated.
    const std::set<std::string> commands = DescribedNames(lines, false);
    const std::set<std::string> decoders = DescribedNames(lines, true);
    std::string out;
    out.reserve(page.size());
    for (const std::string_view line : lines) {
        if (line == kMoreCiphersMark) out += CipherEntries(commands);
        if (line == kMoreToolsMark) out += ToolEntries(commands);
        if (line == kMoreDecodersMark) out += DecoderEntries(decoders);
        out += line;
        out += '\n';
    }
    // The loop ends each line with a newline, so a page that lacked the last one has it taken off
    // again. The test for an empty page keeps pop_back from an empty string.
    if (!page.empty() && !page.ends_with('\n')) out.pop_back();
    return out;
}

}  // namespace sifry::cli
