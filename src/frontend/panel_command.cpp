/*
 * Looks up a command by name and runs it, either to plain bytes or into a panel. A PanelCommand
 * holds one of three kinds of run, and std::visit picks the branch for it. FindPanelCommand yields
 * only cipher and tool runs, so a DecoderRun has to be built from a cipher's row, with
 * DecodeRefusal telling whether that row has a decoder. CommandBytes and RunIntoPanel both decode
 * through the local Decode, so a failure reads the same from either.
 */
#include "frontend/panel_command.h"

#include <utility>

namespace sifry::frontend {

namespace {

// Said where a cipher without a decoder gives no reason of its own.
constexpr const char* kNoWayBack = "Tuto šifru nelze dešifrovat.";

// std::visit over one lambda per alternative.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets Overloaded{...} deduce its base types from the lambdas it is given, whose types cannot be
// written out.
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A tool writes its result back with Text :=, which ends at a NUL.
Text ToolResult(const PanelToolInfo& tool, std::string_view inputPanelText) {
    Text result = tool.apply(inputPanelText);
    result.resize(UpToNul(result).size());
    return result;
}

// The decoder's output, or its failure with the place named.
Outcome<CommandOutput> Decode(const CipherCommand& row, std::string_view inputPanelText, const CommandParams& params) {
    Outcome<CommandOutput> decoded = RunDecoder(row, inputPanelText, params);
    // The offset is left empty because the reason now holds the place: passing this failure
    // through DecodeError again returns it unchanged instead of putting a second "line L, column
    // C" in front.
    if (!decoded) return Failure{DecodeError(inputPanelText, decoded.failure()), std::nullopt};
    return decoded;
}

}  // namespace

std::optional<PanelCommand> FindPanelCommand(std::string_view name) {
    // Ciphers are looked up first, so a name found in both tables gives the cipher.
    if (const CipherCommand* row = FindCommandByCliName(name)) return CipherRun{row};
    if (const PanelToolInfo* tool = FindPanelToolByCliName(name)) return PanelToolRun{tool};
    return std::nullopt;
}

std::optional<std::string> DecodeRefusal(const CipherCommand& row) {
    if (row.decode != nullptr) return std::nullopt;
    return row.decodeRefusal != nullptr ? row.decodeRefusal : kNoWayBack;
}

bool WorksBytewise(const PanelCommand& command) {
    // A decoder counts as not bytewise even where its row's `bytewise` is true, since that flag is
    // read for the cipher run only.
    return std::visit(Overloaded{
                          [](const CipherRun& run) { return run.row->bytewise; },
                          [](const DecoderRun&) { return false; },
                          // The panel tools all work byte by byte.
                          [](const PanelToolRun&) { return true; },
                      },
                      command);
}

Outcome<Text> CommandBytes(const PanelCommand& command, std::string_view inputPanelText, const CommandParams& params) {
    return std::visit(
        Overloaded{
            [&](const CipherRun& run) -> Outcome<Text> {
                return RawBytes(RunCommand(*run.row, inputPanelText, params));
            },
            [&](const DecoderRun& run) -> Outcome<Text> {
                Outcome<CommandOutput> decoded = Decode(*run.row, inputPanelText, params);
                if (!decoded) return decoded.failure();
                return RawBytes(std::move(decoded).value());
            },
            [&](const PanelToolRun& run) -> Outcome<Text> { return ToolResult(*run.tool, inputPanelText); },
        },
        command);
}

Status RunIntoPanel(const PanelCommand& command, Text inputPanelText, const CommandParams& params,
                    PanelModel& outputPanel) {
    // The input goes as soon as the result stands, before the output panel fills.
    return std::visit(Overloaded{
                          [&](const CipherRun& run) -> Status {
                              const CommandOutput output = RunCommand(*run.row, inputPanelText, params);
                              // Swapping with a temporary releases the buffer at the end of the
                              // statement, where clear() could keep its capacity. Only this
                              // parameter's copy is freed, so a caller must move its text in to
                              // gain from it.
                              Text().swap(inputPanelText);
                              Deliver(output, outputPanel);
                              return Done{};
                          },
                          [&](const DecoderRun& run) -> Status {
                              Outcome<CommandOutput> decoded = Decode(*run.row, inputPanelText, params);
                              // Returning ahead of Deliver is what leaves the output panel as it
                              // was.
                              if (!decoded) return decoded.failure();
                              Text().swap(inputPanelText);
                              Deliver(decoded.value(), outputPanel);
                              return Done{};
                          },
                          [&](const PanelToolRun& run) -> Status {
                              const Text result = run.tool->apply(inputPanelText);
                              Text().swap(inputPanelText);
                              outputPanel.SetText(result);
                              return Done{};
                          },
                      },
                      command);
}

std::string DecodeError(std::string_view inputPanelText, const Failure& failure) {
    // The offset counts into the text that was decoded, so the caller must still hold that same
    // text here.
    if (!failure.offset) return failure.reason;
    const PanelPosition at = PositionInPanel(inputPanelText, *failure.offset);
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + failure.reason;
}

CharFormat SavedPanelFormat() {
    CharFormat format;
    format.fontFamily = kPanelFontFamily;
    // The size is in half-points: 10 pt is 20.
    format.halfPoints = kPanelFontHalfPoints;
    return format;
}

}  // namespace sifry::frontend
