#include "cli_run.h"

#include <optional>
#include <string>

#include "cli_io.h"
#include "cli_text.h"
#include "document_file.h"
#include "panel_model.h"
#include "rtf.h"

namespace sifry::cli {

namespace {

// The input panel's text, or an error already reported.
std::optional<Text> ReadInputPanel(const CliOptions& options, const CliStreams& streams, std::string& error) {
    std::string bytes;
    std::string reason;
    if (options.inputFile) {
        if (!ReadWholeFile(*options.inputFile, bytes, &reason)) {
            error = reason;
            return std::nullopt;
        }
        RichDocument document = DecodeDocument(bytes);
        // The decoded document is four bytes a character; the file's bytes go
        // before the panel text is built, so a large file needs less at once.
        std::string().swap(bytes);
        Converted converted = DocumentToPanelText(document.text);
        if (!converted.text) error = *options.inputFile + ": " + converted.error;
        return std::move(converted.text);
    }
    if (!ReadAll(streams.in, bytes, &reason)) {
        error = "Cannot read standard input: " + reason;
        return std::nullopt;
    }
    if (options.raw) {
        bytes.resize(UpToNul(bytes).size());
        return bytes;
    }
    Converted converted = Utf8ToPanelText(bytes);
    if (!converted.text) error = converted.error;
    return std::move(converted.text);
}

bool WriteResult(const CliOptions& options, const CliStreams& streams, const Text& result, std::string& error) {
    std::string reason;
    if (options.outputFile) {
        std::string rtf = WriteRtf(PanelTextToDocument(result), SavedPanelFormat());
        if (!WriteFileAtomically(*options.outputFile, rtf, &reason)) {
            error = reason;
            return false;
        }
        return true;
    }
    bool written = options.raw ? WriteAll(streams.out, result, &reason)
                               : WriteAll(streams.out, PanelTextToUtf8(result), &reason);
    if (!written) error = "Cannot write standard output: " + reason;
    return written;
}

int Fail(const CliStreams& streams, const std::string& error) {
    WriteAll(streams.err, "sifry-cli: " + error + "\n", nullptr);
    return 1;
}

// Commands whose output for a text is their outputs for its pieces, one after
// the other: each byte is handled on its own, filters included.
bool WorksBytewise(const CliCommand& command) {
    if (command.tool != nullptr) return true;
    switch (command.cipher->id) {
        case CommandId::LatinMorse:
        case CommandId::Shift:
        case CommandId::Neighbours:
        case CommandId::LettersToNumbers: return true;
        default: return false;
    }
}

// Raw standard input through a bytewise command in blocks, so that a big
// input streams like `cat` instead of being held (and copied) whole. The
// input ends at its first NUL, as a panel's text does.
int RunRawStream(const CliCommand& command, const CliStreams& streams, const CommandParams& params) {
    constexpr std::size_t kBlock = 64 * 1024;
    std::string block(kBlock, '\0');
    std::string reason;
    for (;;) {
        const long got = ReadSome(streams.in, block.data(), block.size(), &reason);
        if (got < 0) return Fail(streams, "Cannot read standard input: " + reason);
        if (got == 0) return 0;
        const std::string_view piece(block.data(), static_cast<std::size_t>(got));
        const std::string_view text = UpToNul(piece);
        const Text out = ExecuteCommand(command, text, params, OutputForm::RawBytes);
        if (!WriteAll(streams.out, out, &reason)) return Fail(streams, "Cannot write standard output: " + reason);
        if (text.size() < piece.size()) return 0;
    }
}

}  // namespace

Text ExecuteCommand(const CliCommand& command, std::string_view inputPanelText, const CommandParams& params,
                    OutputForm form) {
    if (command.tool != nullptr) {
        // A tool writes its result back with Text :=, which ends at a NUL.
        Text result = ApplyPanelTool(command.tool->tool, inputPanelText);
        if (form == OutputForm::RawBytes) return Text(UpToNul(result));
        PanelModel panel;
        panel.SetText(result);
        return panel.text();
    }
    CommandOutput output = RunCommand(*command.cipher, inputPanelText, params);
    if (form == OutputForm::RawBytes) return RawBytes(output);
    PanelModel panel;
    Deliver(output, panel);
    return panel.text();
}

CharFormat SavedPanelFormat() {
    CharFormat format;
    format.fontFamily = "Courier New";
    format.halfPoints = 20;
    return format;
}

int RunCli(const CliOptions& options, const CliStreams& streams) {
    LetterRandom random = options.seed ? LetterRandom(*options.seed) : LetterRandom::FromClock();
    BufferedLines messages(streams.err);
    CommandParams params;
    params.count = options.count;
    params.skipBlanks = options.skipBlanks;
    params.random = &random;
    params.onUnmatched = [&messages](std::string_view) { messages.AddLine(kUnmatchedMorseMessage); };

    if (options.raw && !options.inputFile && !options.outputFile && WorksBytewise(options.command))
        return RunRawStream(options.command, streams, params);

    std::string error;
    std::optional<Text> input = ReadInputPanel(options, streams, error);
    if (!input) return Fail(streams, error);

    OutputForm form = options.raw && !options.outputFile ? OutputForm::RawBytes : OutputForm::PanelText;
    Text result = ExecuteCommand(options.command, *input, params, form);
    input.reset();
    messages.Flush();

    if (!WriteResult(options, streams, result, error)) return Fail(streams, error);
    return 0;
}

}  // namespace sifry::cli
