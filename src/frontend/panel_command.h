// What every front end (sifry-cli, the web page, the window) runs into the
// output panel: a cipher command of the table, the decoder of one, or a
// panel tool, each found by its sifry-cli name and run as the window runs it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "ciphers/commands.h"
#include "ciphers/outcome.h"
#include "ciphers/panel_model.h"
#include "ciphers/text.h"
#include "richtext/rich_document.h"

namespace sifry::frontend {

// A cipher of the "Šifry" menu; `row` is never null.
struct CipherRun {
    const CipherCommand* row;
};

// The way back of a cipher that has one; `row` is never null.
struct DecoderRun {
    const CipherCommand* row;
};

// A panel tool; `tool` is never null.
struct PanelToolRun {
    const PanelToolInfo* tool;
};

using PanelCommand = std::variant<CipherRun, DecoderRun, PanelToolRun>;

// The cipher or panel tool with this sifry-cli name; none for another name.
std::optional<PanelCommand> FindPanelCommand(std::string_view name);

// Why the cipher has no way back (one Czech sentence, UTF-8); none where it
// has a decoder. Every front end refuses "decode NAME" with this sentence.
std::optional<std::string> DecodeRefusal(const CipherCommand& row);

// Whether the command's output for a text is its outputs for the text's
// pieces, one after the other, so that a big input can stream through it.
bool WorksBytewise(const PanelCommand& command);

// The bytes a cipher command or panel tool writes into the output panel, in
// order: each append as it is, each Lines.Add(s) as s and CR LF, each
// Lines[i] := s as s. A decoder fails where the text does not fit its cipher
// (the failure's reason as DecodeError words it).
Outcome<Text> CommandBytes(const PanelCommand& command, std::string_view inputPanelText, const CommandParams& params);

// Runs the command on the input panel's text into the output panel, as the
// window does. The input is taken so that it is freed before the output
// panel fills. Where a decoder fails, the output panel keeps its text and
// the failure's reason is DecodeError's.
Status RunIntoPanel(const PanelCommand& command, Text inputPanelText, const CommandParams& params,
                    PanelModel& outputPanel);

// Why a text does not decode: "line 2, column 5: reason" where the failure
// names a place in the input panel's text, else just the reason.
std::string DecodeError(std::string_view inputPanelText, const Failure& failure);

// The format a saved panel gets: the panels' font, Courier New at 13 px (10 pt).
CharFormat SavedPanelFormat();

}  // namespace sifry::frontend
