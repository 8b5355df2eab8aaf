#include "ciphers/commands.h"

#include "ciphers/grid.h"
#include "ciphers/intervals.h"
#include "ciphers/reorder.h"
#include "ciphers/spiral.h"
#include "ciphers/substitutions.h"

namespace sifry {

namespace {

using F = Filter;

std::vector<CipherCommand> MakeCipherCommands() {
    // Menu and toolbar order; a separator follows where separatorAfter is set.
    return {
        {CommandId::LatinMorse,
         "morse",
         "LatinMorse1Click",
         "LatinMorse1",
         "Latin -> Morse",
         "ToolButton1",
         "Český text převede na morseovku",
         0,
         false,
         true,
         std::nullopt,
         {},
         Delivery::Append},
        {CommandId::MorseLatin,
         "unmorse",
         "MorseLatin1Click",
         "MorseLatin1",
         "Morse -> Latin",
         "ToolButton2",
         "Morseovku převede na český text",
         1,
         true,
         true,
         std::nullopt,
         {},
         Delivery::Append},
        {CommandId::Reverse,
         "reverse",
         "extpozptku1Click",
         "extpozptku1",
         "Text pozpátku",
         "ToolButton3",
         "Přeskládá znaky v opačném pořadí",
         2,
         false,
         true,
         std::nullopt,
         {},
         Delivery::Append},
        {CommandId::SwapPairs,
         "swap",
         "Vzmnnsousednchznak1Click",
         "Vzmnnsousednchznak1",
         "Vyměnění sousedních znaků",
         "ToolButton15",
         "Vezme dva sousední znaky a prohodí je",
         10,
         true,
         true,
         std::nullopt,
         {F::StripBlanks},
         Delivery::Append},
        {CommandId::Shift,
         "shift",
         "Posunznak1Click",
         "Posunznak1",
         "Posun znaků...",
         "ToolButton4",
         "Posun znaků",
         3,
         true,
         true,
         DialogSettings{"Velikost posunutí (znaků):", 25, true},
         {F::FoldCzech},
         Delivery::Append},
        {CommandId::PadRandom,
         "pad",
         "Proloitnhodznakem1Click",
         "Proloitnhodznakem1",
         "Proložit náhod. znakem...",
         "ToolButton5",
         "Proložení náhodnými znaky",
         4,
         false,
         true,
         DialogSettings{"Počet vložených znaků:", 100, true},
         {},
         Delivery::Append},
        {CommandId::Interleave,
         "interleave",
         "Prolozeniznakuznakem1Click",
         "Prolozeniznakuznakem1",
         "Proložení znaků znakem textu...",
         "ToolButton16",
         "Rozdělí text do stejných intervalů a bere znak střídavě z každého z nich",
         11,
         false,
         true,
         DialogSettings{"Počet intervalů rozdělení:", 25, true},
         {F::StripBlanksWhenTicked},
         Delivery::Append},
        {CommandId::SkipCharacters,
         "skip",
         "Vymantznak1Click",
         "Vymantznak1",
         "Vymaž n-tý znak...",
         "ToolButton9",
         "Vymaže zadaný počet znaků, pak jeden nechá...",
         5,
         false,
         true,
         DialogSettings{"Počet vynechaných znaků:", 100, false},
         {F::StripBlanks},
         Delivery::Append},
        {CommandId::Neighbours,
         "neighbours",
         "Nahrazensousednmiznakyabecedy1Click",
         "Nahrazensousednmiznakyabecedy1",
         "Nahrazení sousedními znaky abecedy",
         "ToolButton17",
         "Každý znak je nahrazen sousedními znaky abecedy ",
         12,
         true,
         true,
         std::nullopt,
         {F::FoldCzech},
         Delivery::Append},
        {CommandId::ColumnsTopDown,
         "columns",
         "Spirla1Click",
         "Spirla1",
         "Sloupce shora dolu",
         "ToolButton11",
         "Řádeky přeskládány do sloupcu",
         6,
         false,
         true,
         std::nullopt,
         {F::StripControls},
         Delivery::LinesAdd},
        {CommandId::ColumnsDownUp,
         "columns-alt",
         "Sloupcedolunahoru1Click",
         "Sloupcedolunahoru1",
         "Sloupce dolu, nahoru",
         "ToolButton12",
         "Sloupce dolu, nahoru...",
         7,
         false,
         true,
         std::nullopt,
         {F::StripControls},
         Delivery::LinesAdd},
        {CommandId::RowsRightLeft,
         "rows-lr",
         "Radkydoravadoleva1Click",
         "Radkydoravadoleva1",
         "Řádky doprava, doleva",
         "ToolButton13",
         "Řádek zleva doprava, další zprava doleva...",
         8,
         false,
         true,
         std::nullopt,
         {F::StripControls},
         Delivery::LinesAdd},
        {CommandId::RowsLeftRight,
         "rows-rl",
         "dkydolevadoprava1Click",
         "dkydolevadoprava1",
         "Řádky doleva, doprava",
         "ToolButton14",
         "Řádek zprava doleva, další zleva doprava...",
         9,
         false,
         true,
         std::nullopt,
         {F::StripControls},
         Delivery::LinesAdd},
        {CommandId::Spiral,
         "spiral",
         "Spirla2Click",
         "Spirla2",
         "Spirála ven",
         "ToolButton18",
         "Přeskládá text do spirály směrem ven",
         13,
         true,
         false,
         std::nullopt,
         {F::StripControls},
         Delivery::LinesSet},
        {CommandId::LettersToNumbers,
         "numbers",
         "Nahrazenpsmenzaslovabeced1Click",
         "Nahrazenpsmenzaslovabeced1",
         "Nahrazení písmen za čísla v abecedě",
         "ToolButton19",
         "Nahradí písmena za jejich pořadí v abecedě. Čísla za písmena",
         14,
         false,
         false,
         std::nullopt,
         {F::FoldCzech, F::UpperAscii},
         Delivery::Append},
        {CommandId::LetterSets,
         "sets",
         "ToolButton21Click",
         "Rozdlenpsmentextudonmnoin1",
         "Rozdělení písmen textu do množin...",
         "ToolButton21",
         "Znaky textu rozdělí do zadaného počtu množin",
         15,
         false,
         false,
         DialogSettings{"Počet množin rozdělení:", 26, false},
         {F::FoldCzech, F::UpperAscii, F::StripControls, F::StripBlanks},
         Delivery::LinesSet},
    };
}

Text ApplyFilter(Filter filter, std::string_view text, bool skipBlanks) {
    switch (filter) {
        case Filter::FoldCzech:
            return FoldCzech(text);
        case Filter::UpperAscii:
            return UpperAscii(text);
        case Filter::StripControls:
            return StripControls(text);
        case Filter::StripBlanks:
            return StripBlanks(text);
        case Filter::StripBlanksWhenTicked:
            return skipBlanks ? StripBlanks(text) : Text(text);
    }
    return Text(text);
}

std::vector<Text> WithLineEnds(std::vector<Text> rows) {
    for (Text& row : rows) row += "\r\n";
    return rows;
}

}  // namespace

const std::vector<CipherCommand>& CipherCommands() {
    static const std::vector<CipherCommand> commands = MakeCipherCommands();
    return commands;
}

const CipherCommand* FindCommand(CommandId id) {
    for (const CipherCommand& command : CipherCommands())
        if (command.id == id) return &command;
    return nullptr;
}

const CipherCommand* FindCommandByCliName(std::string_view name) {
    for (const CipherCommand& command : CipherCommands())
        if (name == command.cliName) return &command;
    return nullptr;
}

Text PrepareInput(const CipherCommand& command, std::string_view input, bool skipBlanks) {
    // The first filter reads the input where it stands: a big text is not
    // copied only to be filtered into another copy.
    if (command.filters.empty()) return Text(input);
    Text text = ApplyFilter(command.filters.front(), input, skipBlanks);
    for (std::size_t i = 1; i < command.filters.size(); ++i) text = ApplyFilter(command.filters[i], text, skipBlanks);
    return text;
}

CommandOutput RunCommand(const CipherCommand& command, std::string_view input, const CommandParams& params) {
    const Text s = PrepareInput(command, UpToNul(input), params.skipBlanks);
    CommandOutput out;
    out.delivery = command.delivery;
    auto single = [&out](Text piece) { out.pieces.push_back(std::move(piece)); };
    switch (command.id) {
        case CommandId::LatinMorse:
            single(LatinToMorse(s));
            break;
        case CommandId::MorseLatin:
            single(MorseToLatin(s, params.onUnmatched));
            break;
        case CommandId::Reverse:
            single(ReverseText(s));
            break;
        case CommandId::SwapPairs:
            single(SwapPairs(s));
            break;
        case CommandId::Shift:
            single(ShiftLetters(s, params.count, params.skipBlanks));
            break;
        case CommandId::PadRandom: {
            if (params.random != nullptr) {
                single(PadRandomLetters(s, params.count, params.skipBlanks, *params.random));
            } else {
                LetterRandom random = LetterRandom::FromClock();
                single(PadRandomLetters(s, params.count, params.skipBlanks, random));
            }
            break;
        }
        case CommandId::Interleave:
            single(InterleaveIntervals(s, params.count));
            break;
        case CommandId::SkipCharacters:
            single(SkipCharacters(s, params.count));
            break;
        case CommandId::Neighbours:
            single(NeighbourLetters(s));
            break;
        case CommandId::ColumnsTopDown:
            out.pieces = ColumnsTopDown(s);
            break;
        case CommandId::ColumnsDownUp:
            out.pieces = ColumnsDownUp(s);
            break;
        case CommandId::RowsRightLeft:
            out.pieces = RowsRightLeft(s);
            break;
        case CommandId::RowsLeftRight:
            out.pieces = RowsLeftRight(s);
            break;
        case CommandId::Spiral:
            out.pieces = WithLineEnds(OutwardSpiral(s));
            break;
        case CommandId::LettersToNumbers:
            single(LettersToNumbers(s));
            break;
        case CommandId::LetterSets:
            out.pieces = LetterSetLines(SplitLetterSets(s, params.count));
            break;
    }
    return out;
}

void Deliver(const CommandOutput& output, PanelModel& panel) {
    panel.Clear();
    for (std::size_t i = 0; i < output.pieces.size(); ++i) {
        const Text& piece = output.pieces[i];
        switch (output.delivery) {
            case Delivery::Append:
                panel.Append(piece);
                break;
            case Delivery::LinesAdd:
                panel.LinesAdd(piece);
                break;
            case Delivery::LinesSet:
                panel.SetLine(i, piece);
                break;
        }
    }
}

Text RawBytes(const CommandOutput& output) {
    std::size_t size = 0;
    for (const Text& piece : output.pieces) size += piece.size() + 2;
    Text raw;
    raw.reserve(size);
    for (const Text& piece : output.pieces) {
        raw += piece;
        if (output.delivery == Delivery::LinesAdd) raw += "\r\n";
    }
    return raw;
}

const std::vector<PanelToolInfo>& PanelTools() {
    static const std::vector<PanelToolInfo> tools = {
        {PanelTool::Upper, "upper", "Všechna písmena malá"},
        {PanelTool::Lower, "lower", "Všechna písmena velká"},
        {PanelTool::StripBlanks, "strip-blanks", "Odstraní mezery a prázdné znaky"},
        {PanelTool::FoldCzech, "fold", "Odstraní z textu české znaky"},
    };
    return tools;
}

const PanelToolInfo* FindPanelToolByCliName(std::string_view name) {
    for (const PanelToolInfo& tool : PanelTools())
        if (name == tool.cliName) return &tool;
    return nullptr;
}

Text ApplyPanelTool(PanelTool tool, std::string_view text) {
    switch (tool) {
        case PanelTool::Upper:
            return UpperAscii(text);
        case PanelTool::Lower:
            return LowerAscii(text);
        case PanelTool::StripBlanks:
            return StripBlanks(text);
        case PanelTool::FoldCzech:
            return FoldCzech(text);
    }
    return Text(text);
}

}  // namespace sifry
