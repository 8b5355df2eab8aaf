// The cipher commands of the "Šifry" menu and the panel tools, each described
// once, as a row of data, for every front end: the window, sifry-cli and any
// later one. A row holds everything about a command except the window's own
// controls, which the window keeps in its own table keyed by the CLI name.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "ciphers/morse.h"
#include "ciphers/outcome.h"
#include "ciphers/padding.h"
#include "ciphers/panel_model.h"
#include "ciphers/text.h"

namespace sifry {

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

// Whether a command takes a key word (see key_word.h), which the dialog asks
// for in its "Klíč:" field and sifry-cli takes as --key WORD.
enum class KeyWord {
    None,      // no key: the field is not shown
    Optional,  // an empty key is allowed
    Required,  // the command cannot run without one
};

// What a command's output looks like on paper: how a printed handout lays it
// out. A row names its kind; a new kind needs its own layout in src/handout/.
enum class OutputKind {
    RunningText,   // running text: large monospace, optionally in groups of five
    Grid,          // one line per row of a square, one boxed cell per character
    Morse,         // dots and dashes, each letter ended by "/", "//" between words
    NumberGroups,  // numbers ended by ",", words apart by blanks
    LetterSets,    // set lines between separator lines
    LetterCodes,   // a group of digits or dots per letter, groups apart by blanks, words by " / "
    SquareCodes,   // LetterCodes of rows and columns of a 5 x 5 square, printed with the empty square
};

struct DialogSettings {
    const char* label;  // UTF-8
    int maxValue;
    bool checkBoxShown;
};

// What the dialog and the front end hand to a command.
struct CommandParams {
    int count = 1;
    bool skipBlanks = true;
    Text key;                           // the key word as typed, code page 1250; see CheckKey
    LetterRandom* random = nullptr;     // the random letters; none: from the clock
    UnmatchedGroupHandler onUnmatched;  // each group the Morse decoder cannot read
};

// The filtered input panel's text to the pieces the command writes.
using TransformFn = std::vector<Text> (*)(std::string_view prepared, const CommandParams& params);
// A panel's text back to what the cipher was given, or why it cannot be read.
using DecodeFn = Outcome<Text> (*)(std::string_view panelText, const CommandParams& params);

// What a decoder's input must hold for the solver to try the decoder on it.
enum class SolverReads {
    AnyText,  // something besides blanks
    Letters,  // two letters or more (after folding)
    Morse,    // Morse marks and their separators only
    Numbers,  // letter numbers: digits with their separators
    Grid,     // lines: one line end or more
};

// How the solver finds a keyed decoder's key word from the cipher text alone.
// The row names the kind of search; the searches themselves belong to the
// solver (src/solver/key_search.h), which the ciphers do not depend on.
enum class KeySearch {
    None,                  // the decoder takes no key
    PeriodicShift,         // the letters shifted by the key's letters in turn
    SubstitutionAlphabet,  // one substitution alphabet made from the key
};

// Whether a count is worth trying on a text of `length` characters (line
// ends counted once).
using CountFitsFn = bool (*)(int count, std::size_t length);

// The solver's plan for a decoder: what it tries, and how it chains it.
struct SolverPlan {
    SolverReads reads = SolverReads::AnyText;
    // The counts tried, fewestCount..mostCount; both 0: the decoder takes none.
    int fewestCount = 0;
    int mostCount = 0;
    CountFitsFn countFits = nullptr;  // none: every count of the range
    // Quick, and common as one step of two: a chain pairs it with any other
    // decoder, while two other decoders are never chained.
    bool cheap = false;
    bool selfInverse = false;      // run twice, it gives the text back
    bool repeatIsOneStep = false;  // two in a row are one with another count
    KeySearch keySearch = KeySearch::None;
    // The decoder as the solver runs it, where it bounds its work more
    // tightly than the row's own; none: the row's decoder.
    DecodeFn decode = nullptr;
};

struct CipherCommand {
    const char* cliName;  // sifry-cli command name
    const char* caption;  // menu caption, UTF-8
    const char* hint;     // toolbar hint, UTF-8
    int imageIndex;
    bool separatorAfter = false;                // in the menu and in the toolbar
    bool hintInMenu = false;                    // the menu item shows the hint too
    std::optional<DialogSettings> dialog = {};  // none: the command asks nothing
    std::vector<Filter> filters = {};           // in the order they apply
    // The output for a text is the outputs for any split of it, one after
    // the other: each byte is handled on its own, filters included.
    bool bytewise = false;
    bool randomLetters = false;     // draws from CommandParams::random
    bool reportsUnmatched = false;  // calls CommandParams::onUnmatched
    Delivery delivery = Delivery::Append;
    TransformFn transform = nullptr;
    // The inverse, where the cipher has one; otherwise decodeRefusal says why
    // not (UTF-8, one Czech sentence) when the reason is worth telling.
    DecodeFn decode = nullptr;
    // The item of the "Dešifrování" menu, UTF-8: the decoder's, or one that
    // tells the refusal; none: the menu has no item for the command.
    const char* decodeCaption = nullptr;
    const char* decodeRefusal = nullptr;  // UTF-8
    KeyWord keyWord = KeyWord::None;
    // The submenu of "Šifry" and of "Dešifrování" the command stands in, at
    // their ends (UTF-8); such a command has no tool button. None: the
    // menus themselves and the toolbar.
    const char* submenu = nullptr;
    OutputKind outputKind = OutputKind::RunningText;  // how a handout lays the output out
    // The decoder reads Morse marks: a front end turns the dots and dashes
    // code page 1250 lacks into "." and "-" (MorseMarksToAscii) before it
    // converts the text to the code page.
    bool decodeReadsMorseMarks = false;
    // How the solver tries the decoder; every row with a decoder has one.
    std::optional<SolverPlan> solver = {};
};

// The submenu of the ciphers added after the first sixteen (UTF-8).
inline constexpr const char* kMoreCiphersSubmenu = "Další šifry";

// The menu of the decoders and its last item, the solver (UTF-8).
inline constexpr const char* kDecodeMenuCaption = "Dešifrování";
inline constexpr const char* kSolveCaption = "Rozluštit...";

// The cipher commands in menu order: the first 16 in toolbar order, then the
// commands of the submenus.
const std::vector<CipherCommand>& CipherCommands();
const CipherCommand* FindCommandByCliName(std::string_view name);

struct CommandOutput {
    Delivery delivery = Delivery::Append;
    std::vector<Text> pieces;
};

// The input panel's text through the command's filters.
Text PrepareInput(const CipherCommand& command, std::string_view input, bool skipBlanks);

// Whether the key in `params` does for the command: made of letters (see
// key_word.h), and not empty where the command needs one. A command without
// a key ignores it. The front ends check before they run a command; run
// with a key that does not check, a command uses the key's letters.
Status CheckKey(const CipherCommand& command, const CommandParams& params);

// Filters the input panel's text and computes what the command writes.
CommandOutput RunCommand(const CipherCommand& command, std::string_view input, const CommandParams& params);

// Clears the panel and writes the output into it.
void Deliver(const CommandOutput& output, PanelModel& panel);

// The bytes the command writes, in order: appends as they are, Lines.Add(s) as
// s followed by CR LF, Lines[i] := s as s.
Text RawBytes(const CommandOutput& output);
// RawBytes, taking the output: a single appended or set piece is handed on
// as it is, without a copy.
Text RawBytes(CommandOutput&& output);

// What the decoder of a command asks: the cipher's dialog with the same
// label and maximum; no decoder reads the check box, so it is hidden. None
// where the cipher asks nothing.
std::optional<DialogSettings> DecoderDialog(const CipherCommand& command);

// Decodes a panel's text (up to its first NUL) with the command's decoder
// (after CheckKey, whose failure it returns):
// the decoded text, delivered as one append into the cleared output panel,
// or why the text does not read back (with the offset in `panelText` where
// it stops fitting, when there is one). A command without a decoder fails
// with its refusal.
Outcome<CommandOutput> RunDecoder(const CipherCommand& command, std::string_view panelText,
                                  const CommandParams& params);

// A place in a panel's text as the panel shows it, both counted from 1: each
// CR LF, lone CR and lone LF ends a line; a column is one byte.
struct PanelPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};
PanelPosition PositionInPanel(std::string_view panelText, std::size_t offset);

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
    const char* hint;         // UTF-8, the button's own text
    const char* description;  // what it does, in a few words, for sifry-cli --help
    Text (*apply)(std::string_view text);
};

const std::vector<PanelToolInfo>& PanelTools();
const PanelToolInfo* FindPanelTool(PanelTool tool);
const PanelToolInfo* FindPanelToolByCliName(std::string_view name);
Text ApplyPanelTool(PanelTool tool, std::string_view text);

}  // namespace sifry
