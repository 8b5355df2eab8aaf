#include "cli/cli_run.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ciphers/panel_model.h"
#include "cli/cli_handout.h"
#include "cli/cli_input.h"
#include "cli/cli_io.h"
#include "frontend/panel_command.h"
#include "frontend/panel_text.h"
#include "richtext/document_file.h"
#include "richtext/rtf.h"
#include "solver/solver.h"

namespace sifry::cli {

namespace {

using frontend::PanelCommand;

// UTF-8 comes in in blocks of this many bytes and panel text goes out as
// UTF-8 in pieces of this many, so that the UTF-8 form of a big text is
// never held whole beside the panel's.
constexpr std::size_t kConversionBlock = 256 * 1024;

// The input panel's text from UTF-8 on fd, converted block by block as it
// is read. After a conversion failure the input is still read to its end, so
// a read error is reported first and the writer never sees a closed pipe.
Outcome<Text> ReadUtf8InputPanel(int fd, std::optional<MarkLookAlikes> morseMarks) {
    frontend::Utf8PanelReader reader;
    if (morseMarks) reader.ReadMorseMarks(*morseMarks);
    // The panel's text is seldom longer than its UTF-8: each line end may
    // gain a byte, but every non-ASCII character loses one or more.
    if (const std::size_t size = RemainingFileSize(fd); size > 0) reader.Reserve(size + size / 16);
    std::string block(kConversionBlock, '\0');
    std::string reason;
    for (;;) {
        const long got = ReadSome(fd, block.data(), block.size(), &reason);
        if (got < 0) return Failure{"Cannot read standard input: " + reason, std::nullopt};
        if (got == 0) break;
        reader.Add(std::string_view(block.data(), static_cast<std::size_t>(got)));
    }
    return reader.Finish();
}

// The input panel's text from the input file or standard input.
// With `morseMarks`, the Morse look-alikes it names in UTF-8 input read as
// dots and dashes.
Outcome<Text> ReadInputPanel(const CliOptions& options, const CliStreams& streams,
                             std::optional<MarkLookAlikes> morseMarks) {
    if (options.inputFile) return ReadInputFile(*options.inputFile, morseMarks);
    if (!options.raw) return ReadUtf8InputPanel(streams.in, morseMarks);
    std::string bytes;
    std::string reason;
    if (!ReadAll(streams.in, bytes, &reason)) return Failure{"Cannot read standard input: " + reason, std::nullopt};
    bytes.resize(UpToNul(bytes).size());
    return bytes;
}

Status WriteResult(const CliOptions& options, const CliStreams& streams, std::string_view result) {
    std::string reason;
    if (options.outputFile) {
        const std::string rtf = WriteRtf(frontend::PanelTextToDocument(result), frontend::SavedPanelFormat());
        if (Status saved = WriteFileAtomically(*options.outputFile, rtf); !saved) return saved.failure();
        return Done{};
    }
    const bool written = options.raw
                             ? WriteAll(streams.out, result, &reason)
                             : frontend::PanelTextToUtf8Pieces(result, kConversionBlock, [&](std::string_view utf8) {
                                   return WriteAll(streams.out, utf8, &reason);
                               });
    if (!written) return Failure{"Cannot write standard output: " + reason, std::nullopt};
    return Done{};
}

int Fail(const CliStreams& streams, const std::string& error) {
    WriteAll(streams.err, "sifry-cli: " + error + "\n", nullptr);
    return 1;
}

// What "solve" writes into the output panel: the best candidate's text with
// --best, else one line per candidate. The best recipe goes to `recipe`, a
// warning about the answer (if any) to `warning`.
Outcome<Text> SolveText(const CliOptions& options, std::string_view inputPanelText, std::string& recipe,
                        std::string& warning) {
    SolveOptions solve;
    solve.limit = options.best ? 1 : static_cast<std::size_t>(options.top.value_or(kDefaultTop));
    // Only --best writes a whole text; the list shows the beginnings.
    solve.wholeTexts = options.best ? 1 : 0;
    const std::string_view cipherText = UpToNul(inputPanelText);
    SolveResult solved = Solve(cipherText, solve);
    if (solved.candidates.empty()) return Failure{"no decoder reads this text", std::nullopt};
    if (solved.verdict == Verdict::NothingReadable) {
        if (options.best)
            return Failure{"nothing reads as Czech: no decoding of this text gives a readable text", std::nullopt};
        warning = "warning: nothing reads as Czech";
    } else if (solved.unsure) {
        warning = "warning: the text is too short for a sure answer (see solve --top)";
    }
    if (options.best) {
        recipe = RecipeText(solved.candidates.front().recipe);
        return WholeText(solved.candidates.front(), cipherText);
    }
    Text lines;
    for (std::size_t i = 0; i < solved.candidates.size() && i < solve.limit; ++i)
        lines += CandidateLine(solved.candidates[i]) + "\r\n";
    return lines;
}

// Raw standard input through a bytewise command in blocks, so that a big
// input streams like `cat` instead of being held (and copied) whole. The
// input ends at its first NUL, as a panel's text does.
int RunRawStream(const PanelCommand& command, const CliStreams& streams, const CommandParams& params) {
    constexpr std::size_t kBlock = 128 * 1024;
    std::string block(kBlock, '\0');
    std::string reason;
    for (;;) {
        const long got = ReadSome(streams.in, block.data(), block.size(), &reason);
        if (got < 0) return Fail(streams, "Cannot read standard input: " + reason);
        if (got == 0) return 0;
        const std::string_view piece(block.data(), static_cast<std::size_t>(got));
        const std::string_view text = UpToNul(piece);
        const Outcome<Text> out = frontend::CommandBytes(command, text, params);
        if (!out) return Fail(streams, out.failure().reason);
        if (!WriteAll(streams.out, out.value(), &reason))
            return Fail(streams, "Cannot write standard output: " + reason);
        if (text.size() < piece.size()) return 0;
    }
}

// A file named with -i through a bytewise command piece by piece, as
// RunRawStream takes standard input.
int RunFileStream(const PanelCommand& command, const std::string& inputFile, const CliStreams& streams,
                  const CommandParams& params) {
    std::string reason;
    const Status run = ReadInputFilePieces(inputFile, [&](std::string_view piece) -> Status {
        const Outcome<Text> out = frontend::CommandBytes(command, piece, params);
        if (!out) return out.failure();
        if (WriteAll(streams.out, out.value(), &reason)) return Done{};
        return Failure{"Cannot write standard output: " + reason, std::nullopt};
    });
    return run ? 0 : Fail(streams, run.failure().reason);
}

HandoutRequest HandoutRequestOf(const CliOptions& options) {
    HandoutRequest request;
    request.path = *options.handoutFile;
    request.titleGiven = options.title.has_value();
    request.sheet.title = options.title.value_or("");
    request.sheet.instructions = options.instructions;
    request.sheet.answerKey = options.answerKey ? handout::AnswerKey::SeparatePage : handout::AnswerKey::None;
    request.sheet.copies = options.copies;
    request.sheet.paper = options.letterPaper ? handout::Paper::Letter : handout::Paper::A4;
    request.sheet.fiveLetterGroups = options.fiveLetterGroups;
    return request;
}

// The command that runs into the output panel; none for the solver.
const PanelCommand* PanelCommandOf(const CliOptions& options) { return std::get_if<PanelCommand>(&options.command); }

// Which Morse look-alikes the command reads as marks: every one for a
// decoder that reads Morse, those code page 1250 lacks for the solver (none
// is refused then), none for the rest.
std::optional<MarkLookAlikes> MorseMarksRead(const PanelCommand* command) {
    if (command == nullptr) return MarkLookAlikes::MissingFromCodePage;
    const auto* decoder = std::get_if<frontend::DecoderRun>(command);
    if (decoder != nullptr && decoder->row->decodeReadsMorseMarks) return MarkLookAlikes::All;
    return std::nullopt;
}

}  // namespace

bool StreamsRawInput(const CliOptions& options) {
    const PanelCommand* command = PanelCommandOf(options);
    return options.raw && !options.outputFile && !options.handoutFile && command != nullptr &&
           frontend::WorksBytewise(*command);
}

int RunCli(const CliOptions& options, const CliStreams& streams) {
    LetterRandom random = options.seed ? LetterRandom(*options.seed) : LetterRandom::FromClock();
    BufferedLines messages(streams.err);
    CommandParams params;
    params.count = options.count;
    params.skipBlanks = options.skipBlanks;
    params.key = options.codePageKey;
    params.random = &random;
    params.onUnmatched = [&messages](std::string_view) { messages.AddLine(kMorseUnmatchedMessage); };

    const PanelCommand* command = PanelCommandOf(options);
    if (StreamsRawInput(options)) {
        return options.inputFile ? RunFileStream(*command, *options.inputFile, streams, params)
                                 : RunRawStream(*command, streams, params);
    }

    Outcome<Text> input = ReadInputPanel(options, streams, MorseMarksRead(command));
    if (!input) return Fail(streams, input.failure().reason);

    // The output panel's text is written straight from the panel, not copied.
    const bool rawOutput = options.raw && !options.outputFile && !options.handoutFile;
    Text rawResult;
    PanelModel outputPanel;
    Text inputPanelText = std::move(input).value();
    // The answer key of a handout is the input text, kept only when asked for.
    const Text answer = options.handoutFile && options.answerKey ? inputPanelText : Text();
    if (command == nullptr) {
        std::string recipe;
        std::string warning;
        Outcome<Text> solved = SolveText(options, inputPanelText, recipe, warning);
        if (!solved) return Fail(streams, solved.failure().reason);
        if (!recipe.empty()) WriteAll(streams.err, "recipe: " + recipe + "\n", nullptr);
        if (!warning.empty()) WriteAll(streams.err, "sifry-cli: " + warning + "\n", nullptr);
        Text().swap(inputPanelText);
        if (rawOutput)
            rawResult = std::move(solved).value();
        else
            outputPanel.SetText(solved.value());
    } else if (rawOutput) {
        Outcome<Text> bytes = frontend::CommandBytes(*command, inputPanelText, params);
        messages.Flush();
        if (!bytes) return Fail(streams, bytes.failure().reason);
        Text().swap(inputPanelText);
        rawResult = std::move(bytes).value();
    } else {
        const Status run = frontend::RunIntoPanel(*command, std::move(inputPanelText), params, outputPanel);
        messages.Flush();
        if (!run) return Fail(streams, run.failure().reason);
    }
    if (options.handoutFile)
        return WriteHandoutFile(HandoutRequestOf(options), command, outputPanel.text(), answer, streams.err);
    const std::string_view result = rawOutput ? std::string_view(rawResult) : std::string_view(outputPanel.text());

    if (const Status written = WriteResult(options, streams, result); !written)
        return Fail(streams, written.failure().reason);
    return 0;
}

}  // namespace sifry::cli
