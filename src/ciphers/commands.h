// The cipher commands of the "Šifry" menu and the panel tools, described once
// for both the window and the command-line program.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ciphers/morse.h"
#include "ciphers/padding.h"
#include "ciphers/panel_model.h"
#include "ciphers/text.h"

namespace sifry {

enum class CommandId {
    LatinMorse,
    MorseLatin,
    Reverse,
    SwapPairs,
    Shift,
    PadRandom,
    Interleave,
    SkipCharacters,
    Neighbours,
    ColumnsTopDown,
    ColumnsDownUp,
    RowsRightLeft,
    RowsLeftRight,
    Spiral,
    LettersToNumbers,
    LetterSets,
};

enum class Filter {
    FoldCzech,
    UpperAscii,
    StripControls,
    StripBlanks,
    StripBlanksWhenTicked,  // only when the dialog's check box is ticked
};

// How a command writes into the cleared output panel.
enum class Delivery {
    Append,    // the pieces appended in order
    LinesAdd,  // Lines.Add(piece) for each piece
    LinesSet,  // Lines[i] := piece i, for i = 0, 1, ...
};

struct DialogSettings {
    const char* label;  // UTF-8
    int maxValue;
    bool checkBoxShown;
};

struct CipherCommand {
    CommandId id;
    const char* cliName;     // sifry-cli command name
    const char* handler;     // the window's handler, e.g. "Posunznak1Click"
    const char* menuItem;    // the menu item's name, e.g. "Posunznak1"
    const char* caption;     // menu caption, UTF-8
    const char* toolButton;  // e.g. "ToolButton4"
    const char* hint;        // toolbar hint, UTF-8
    int imageIndex;
    bool separatorAfter;      // in the menu and in the toolbar
    bool toolButtonForwards;  // the button has a small handler of its own that calls `handler`
    std::optional<DialogSettings> dialog;
    std::vector<Filter> filters;  // in the order they apply
    Delivery delivery;
};

// The 16 cipher commands in menu and toolbar order.
const std::vector<CipherCommand>& CipherCommands();
const CipherCommand* FindCommand(CommandId id);
const CipherCommand* FindCommandByCliName(std::string_view name);

struct CommandParams {
    int count = 1;
    bool skipBlanks = true;
    LetterRandom* random = nullptr;     // required by PadRandom
    UnmatchedGroupHandler onUnmatched;  // MorseLatin
};

struct CommandOutput {
    Delivery delivery = Delivery::Append;
    std::vector<Text> pieces;
};

// The input panel's text through the command's filters.
Text PrepareInput(const CipherCommand& command, std::string_view input, bool skipBlanks);

// Filters the input panel's text and computes what the command writes.
CommandOutput RunCommand(const CipherCommand& command, std::string_view input, const CommandParams& params);

// Clears the panel and writes the output into it.
void Deliver(const CommandOutput& output, PanelModel& panel);

// The bytes the command writes, in order: appends as they are, Lines.Add(s) as
// s followed by CR LF, Lines[i] := s as s.
Text RawBytes(const CommandOutput& output);

// The panel tools that change a panel's text.
enum class PanelTool {
    Upper,        // hint "Všechna písmena malá"
    Lower,        // hint "Všechna písmena velká"
    StripBlanks,  // hint "Odstraní mezery a prázdné znaky"
    FoldCzech,    // hint "Odstraní z textu české znaky"
};

struct PanelToolInfo {
    PanelTool tool;
    const char* cliName;
    const char* hint;  // UTF-8
};

const std::vector<PanelToolInfo>& PanelTools();
const PanelToolInfo* FindPanelToolByCliName(std::string_view name);
Text ApplyPanelTool(PanelTool tool, std::string_view text);

}  // namespace sifry
