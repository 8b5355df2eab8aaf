/*
 * Turns the output panel's text into a sheet and writes it to a file. The command that ran decides
 * the kind of layout and, unless the request brings its own, the title. Layout comes first and
 * writing follows only if it succeeds; a failure in either is reported and gives status 1, while
 * notes leave the status at 0.
 */
#include "cli/cli_handout.h"

#include "cli/cli_io.h"
#include "handout/handout_file.h"

namespace sifry::cli {

namespace {

void Report(int errFd, const std::string& line) { WriteAll(errFd, "sifry-cli: " + line + "\n", nullptr); }

// A cipher's output has its own kind; a decoder's, a tool's and the solver's
// are running text.
OutputKind KindOf(const frontend::PanelCommand* command) {
    const auto* cipher = command != nullptr ? std::get_if<frontend::CipherRun>(command) : nullptr;
    return cipher != nullptr ? cipher->row->outputKind : OutputKind::RunningText;
}

// The cipher's caption or the decoder's menu item, without "...".
std::string TitleOf(const frontend::PanelCommand* command) {
    if (command == nullptr) return {};
    if (const auto* cipher = std::get_if<frontend::CipherRun>(command)) return handout::DefaultTitle(*cipher->row);
    if (const auto* decoder = std::get_if<frontend::DecoderRun>(command)) return handout::DecoderTitle(*decoder->row);
    return {};
}

}  // namespace

int WriteHandoutFile(const HandoutRequest& request, const frontend::PanelCommand* command,
                     std::string_view outputPanelText, std::string_view inputPanelText, int errFd) {
    handout::SheetOptions sheet = request.sheet;
    // The flag decides, not the text, so an empty title that was given stays empty.
    if (!request.titleGiven) sheet.title = TitleOf(command);
    const Outcome<handout::Sheet> laid =
        handout::LayOutHandout({.kind = KindOf(command), .output = outputPanelText, .answer = inputPanelText}, sheet);
    if (!laid) {
        Report(errFd, laid.failure().reason);
        return 1;
    }
    // Reported before writing, so the notes appear even when the write then fails.
    for (const std::string& note : laid.value().notes) Report(errFd, note);
    // The path must be one for which FormatOfPath yields a format, as its result is dereferenced
    // untested.
    const auto written =
        handout::WriteHandout(laid.value(), request.path, *handout::FormatOfPath(request.path), sheet.title);
    if (!written) {
        Report(errFd, written.failure().reason);
        return 1;
    }
    // A single file is written silently; several are named on one line, joined by commas.
    if (written.value().size() > 1) {
        std::string files;
        for (const std::string& file : written.value()) files += (files.empty() ? "" : ", ") + file;
        Report(errFd, "one PNG file per page: " + files);
    }
    return 0;
}

}  // namespace sifry::cli
