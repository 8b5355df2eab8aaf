/*
 * Holds the table of cipher commands and runs them. RunCommand cuts the input at its first NUL,
 * applies the table entry's filters in order and calls its transform; the result is a
 * CommandOutput, pieces of text plus the way to lay them down. Deliver writes that output into a
 * PanelModel, while RawBytes joins it into one string. RunDecoder goes the other way with the
 * unfiltered panel text and can fail, so it returns an Outcome. The command and tool tables are
 * built once and shared, and the lookups hand out pointers into them.
 */
#include "ciphers/commands.h"

#include <algorithm>
#include <utility>

#include "ciphers/decoders.h"
#include "ciphers/grid.h"
#include "ciphers/intervals.h"
#include "ciphers/key_word.h"
#include "ciphers/letter_alphabets.h"
#include "ciphers/letter_codes.h"
#include "ciphers/rail_fence.h"
#include "ciphers/reorder.h"
#include "ciphers/spiral.h"
#include "ciphers/substitutions.h"
#include "ciphers/vigenere.h"

namespace sifry {

namespace {

using F = Filter;
using Pieces = std::vector<Text>;
using P = const CommandParams&;

// A result of one piece, moved in rather than copied from a braced list.
Pieces One(Text piece) {
    Pieces pieces;
    pieces.push_back(std::move(piece));
    return pieces;
}

// The spiral is delivered with LinesSet, for which RawBytes adds no line ends, so its rows must
// bring their own. The list is taken by value: a temporary is moved in, changed in place and moved
// out again.
Pieces WithLineEnds(Pieces rows) {
    for (Text& row : rows) row += "\r\n";
    return rows;
}

// Step removal is worth scoring when it leaves four characters or more.
bool KeepsEnoughAfterPadding(int count, std::size_t length) {
    // A padded text repeats groups of one kept character and `count` inserted ones, so the
    // division gives the number of characters kept, rounded down. With count 4, 20 characters give
    // 20 / 5 = 4 and pass, while 19 give 3 and do not. A count of -1 would divide by zero; the
    // plan that uses this test starts at 1.
    return length / static_cast<std::size_t>(count + 1) >= 4;
}

// With as many intervals as characters or more the interleave moves nothing.
// A count near the length moves only a few, which a short text's reading
// needs as much as any other.
bool MovesSomething(int count, std::size_t length) { return static_cast<std::size_t>(count) < length; }

// A rail fence is read in whole zig-zags: a count whose zig-zag does not go
// down and up three times over the text leaves too few characters on each
// rail to tell, and a short text's readings of many counts outrank its true
// one by chance.
bool ZigZagsThrice(int count, std::size_t length) {
    // One zig-zag over `count` rails takes 2 * (count - 1) characters, three of them 6 * (count -
    // 1). For 3 rails that is 12, so a text of 12 characters is tried and one of 11 is not.
    // Testing count >= 2 first keeps count - 1 positive before the cast, which would turn a
    // negative number into a huge one.
    return count >= 2 && 6 * static_cast<std::size_t>(count - 1) <= length;
}

// The rail fence back, but not on a square of lines: a grid cipher's rows
// read as the rails of some count by chance, while a rail fence is written
// on one line (by hand perhaps a line to a rail, the middle ones longer).
Outcome<Text> DecodeRailFenceUnlessGrid(std::string_view text, P params) {
    // `rows` counts the rows that hold characters, `row` is the length of the row being read and
    // `widest` the longest so far. Empty rows are left out, so blank lines around or inside a grid
    // do not change its shape.
    std::size_t rows = 0;
    std::size_t row = 0;
    std::size_t widest = 0;
    // The loop takes one step past the last character, so that a last row without a line end is
    // closed and counted like the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') {
            ++row;
            continue;
        }
        // Steps over a CR LF pair as one line end. In the closing step i + 1 is beyond the size,
        // so text[i] is not read there.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        rows += row > 0 ? 1 : 0;
        widest = std::max(widest, row);
        row = 0;
    }
    // A square here means at least three rows whose number is within two of the widest row's
    // length. Five rows of up to 6 characters are refused (6 <= 7 and 5 <= 8); three rows of 10 go
    // on to the decoder (10 > 5), as does a text on one line. This test belongs to the solver's
    // plan; the command's own decode calls DecodeRailFence without it.
    if (rows >= 3 && widest <= rows + 2 && rows <= widest + 2) return Failure{"Text je čtverec řádků.", std::nullopt};
    return DecodeRailFence(text, params.count);
}

// The interleave back with its search among readings of merged line ends
// bounded, so that no count holds the solver up.
Outcome<Text> DecodeInterleaveQuickly(std::string_view text, P params) {
    // The bound holds for each count the solver tries. The command's own decode calls
    // DecodeInterleave instead and passes no bound.
    constexpr std::size_t kReadings = 4;
    return DecodeInterleaveWithin(text, params.count, kReadings);
}

// One entry per command. The initializers must keep the order in which CipherCommand declares its
// members, and a member left out takes its default. `filters` run from left to right before
// `transform`, but not before `decode`. An entry without `decode` carries a `decodeRefusal`, the
// message RunDecoder returns in its place. Each cliName must be unique, because the lookup stops
// at the first match. The plans of the interleave and the rail fence carry a decode of their own,
// bounded or narrower than the command's.
std::vector<CipherCommand> MakeCipherCommands() {
    // Menu and toolbar order; a separator follows where separatorAfter is set.
    return {
        {.cliName = "morse",
         .caption = "Latin -> Morse",
         .hint = "Český text převede na morseovku",
         .imageIndex = 0,
         .bytewise = true,
         .transform = [](std::string_view s, P) { return One(LatinToMorse(s)); },
         .decode = [](std::string_view s, P p) { return DecodeMorse(s, p.onUnmatched); },
         .decodeCaption = "Přečíst morseovku",
         .outputKind = OutputKind::Morse,
         .decodeReadsMorseMarks = true,
         .solver = SolverPlan{.reads = SolverReads::Morse}},
        {.cliName = "unmorse",
         .caption = "Morse -> Latin",
         .hint = "Morseovku převede na český text",
         .imageIndex = 1,
         .separatorAfter = true,
         .reportsUnmatched = true,
         .transform = [](std::string_view s, P p) { return One(MorseToLatin(s, p.onUnmatched)); },
         .decodeRefusal = "Morse -> Latin už morseovku čte; zpět na morseovku text převede Latin -> Morse."},
        {.cliName = "reverse",
         .caption = "Text pozpátku",
         .hint = "Přeskládá znaky v opačném pořadí",
         .imageIndex = 2,
         .transform = [](std::string_view s, P) { return One(ReverseText(s)); },
         .decode = [](std::string_view s, P) { return DecodeReverse(s); },
         .decodeCaption = "Přečíst text pozpátku",
         .solver = SolverPlan{.cheap = true, .selfInverse = true}},
        {.cliName = "swap",
         .caption = "Vyměnění sousedních znaků",
         .hint = "Vezme dva sousední znaky a prohodí je",
         .imageIndex = 10,
         .separatorAfter = true,
         .filters = {F::StripBlanks},
         .transform = [](std::string_view s, P) { return One(SwapPairs(s)); },
         .decode = [](std::string_view s, P) { return DecodeSwap(s); },
         .decodeCaption = "Přečíst vyměněné sousední znaky",
         .solver = SolverPlan{.cheap = true, .selfInverse = true}},
        {.cliName = "shift",
         .caption = "Posun znaků...",
         .hint = "Posun znaků",
         .imageIndex = 3,
         .separatorAfter = true,
         .dialog = DialogSettings{.label = "Velikost posunutí (znaků):", .maxValue = 25, .checkBoxShown = true},
         .filters = {F::FoldCzech},
         .bytewise = true,
         .transform = [](std::string_view s, P p) { return One(ShiftLetters(s, p.count, p.skipBlanks)); },
         .decode = [](std::string_view s, P p) { return DecodeShift(s, p.count); },
         .decodeCaption = "Přečíst posun znaků...",
         .solver = SolverPlan{.reads = SolverReads::Letters,
                              .fewestCount = 1,
                              .mostCount = 25,
                              .cheap = true,
                              .repeatIsOneStep = true}},
        {.cliName = "pad",
         .caption = "Proložit náhod. znakem...",
         .hint = "Proložení náhodnými znaky",
         .imageIndex = 4,
         .dialog = DialogSettings{.label = "Počet vložených znaků:", .maxValue = 100, .checkBoxShown = true},
         .randomLetters = true,
         .transform =
             [](std::string_view s, P p) {
                 // A generator handed in by the caller supplies the inserted letters, which leaves
                 // the sequence in the caller's control; without one, each run makes a new
                 // generator from the clock.
                 if (p.random != nullptr) return One(PadRandomLetters(s, p.count, p.skipBlanks, *p.random));
                 LetterRandom random = LetterRandom::FromClock();
                 return One(PadRandomLetters(s, p.count, p.skipBlanks, random));
             },
         .decode = [](std::string_view s, P p) { return DecodePad(s, p.count); },
         .decodeCaption = "Přečíst proložení náhod. znakem...",
         .solver = SolverPlan{.fewestCount = 1, .mostCount = 100, .countFits = &KeepsEnoughAfterPadding}},
        {.cliName = "interleave",
         .caption = "Proložení znaků znakem textu...",
         .hint = "Rozdělí text do stejných intervalů a bere znak střídavě z každého z nich",
         .imageIndex = 11,
         .dialog = DialogSettings{.label = "Počet intervalů rozdělení:", .maxValue = 25, .checkBoxShown = true},
         .filters = {F::StripBlanksWhenTicked},
         .transform = [](std::string_view s, P p) { return One(InterleaveIntervals(s, p.count)); },
         .decode = [](std::string_view s, P p) { return DecodeInterleave(s, p.count); },
         .decodeCaption = "Přečíst proložení znaků znakem textu...",
         .solver =
             SolverPlan{
                 .fewestCount = 2, .mostCount = 40, .countFits = &MovesSomething, .decode = &DecodeInterleaveQuickly}},
        {.cliName = "skip",
         .caption = "Vymaž n-tý znak...",
         .hint = "Vymaže zadaný počet znaků, pak jeden nechá...",
         .imageIndex = 5,
         .dialog = DialogSettings{.label = "Počet vynechaných znaků:", .maxValue = 100, .checkBoxShown = false},
         .filters = {F::StripBlanks},
         .transform = [](std::string_view s, P p) { return One(SkipCharacters(s, p.count)); },
         .decodeRefusal = "Vymazání n-tého znaku nelze dešifrovat: vymazané znaky se ztratily."},
        {.cliName = "neighbours",
         .caption = "Nahrazení sousedními znaky abecedy",
         .hint = "Každý znak je nahrazen sousedními znaky abecedy ",
         .imageIndex = 12,
         .separatorAfter = true,
         .hintInMenu = true,
         .filters = {F::FoldCzech},
         .bytewise = true,
         .transform = [](std::string_view s, P) { return One(NeighbourLetters(s)); },
         .decode = [](std::string_view s, P) { return DecodeNeighbours(s); },
         .decodeCaption = "Přečíst sousední znaky abecedy",
         .solver = SolverPlan{.reads = SolverReads::Letters}},
        {.cliName = "columns",
         .caption = "Sloupce shora dolu",
         .hint = "Řádeky přeskládány do sloupcu",
         .imageIndex = 6,
         .filters = {F::StripControls},
         .delivery = Delivery::LinesAdd,
         .transform = [](std::string_view s, P) { return ColumnsTopDown(s); },
         .decode = [](std::string_view s, P) { return DecodeColumnsTopDown(s); },
         .decodeCaption = "Přečíst sloupce shora dolů",
         .outputKind = OutputKind::Grid,
         .solver = SolverPlan{.reads = SolverReads::Grid}},
        {.cliName = "columns-alt",
         .caption = "Sloupce dolu, nahoru",
         .hint = "Sloupce dolu, nahoru...",
         .imageIndex = 7,
         .filters = {F::StripControls},
         .delivery = Delivery::LinesAdd,
         .transform = [](std::string_view s, P) { return ColumnsDownUp(s); },
         .decode = [](std::string_view s, P) { return DecodeColumnsDownUp(s); },
         .decodeCaption = "Přečíst sloupce dolů, nahoru",
         .outputKind = OutputKind::Grid,
         .solver = SolverPlan{.reads = SolverReads::Grid}},
        {.cliName = "rows-lr",
         .caption = "Řádky doprava, doleva",
         .hint = "Řádek zleva doprava, další zprava doleva...",
         .imageIndex = 8,
         .filters = {F::StripControls},
         .delivery = Delivery::LinesAdd,
         .transform = [](std::string_view s, P) { return RowsRightLeft(s); },
         .decode = [](std::string_view s, P) { return DecodeRowsRightLeft(s); },
         .decodeCaption = "Přečíst řádky doprava, doleva",
         .outputKind = OutputKind::Grid,
         .solver = SolverPlan{.reads = SolverReads::Grid}},
        {.cliName = "rows-rl",
         .caption = "Řádky doleva, doprava",
         .hint = "Řádek zprava doleva, další zleva doprava...",
         .imageIndex = 9,
         .filters = {F::StripControls},
         .delivery = Delivery::LinesAdd,
         .transform = [](std::string_view s, P) { return RowsLeftRight(s); },
         .decode = [](std::string_view s, P) { return DecodeRowsLeftRight(s); },
         .decodeCaption = "Přečíst řádky doleva, doprava",
         .outputKind = OutputKind::Grid,
         .solver = SolverPlan{.reads = SolverReads::Grid}},
        {.cliName = "spiral",
         .caption = "Spirála ven",
         .hint = "Přeskládá text do spirály směrem ven",
         .imageIndex = 13,
         .separatorAfter = true,
         .filters = {F::StripControls},
         .delivery = Delivery::LinesSet,
         .transform = [](std::string_view s, P) { return WithLineEnds(OutwardSpiral(s)); },
         .decode = [](std::string_view s, P) { return DecodeSpiral(s); },
         .decodeCaption = "Přečíst spirálu ven",
         .outputKind = OutputKind::Grid,
         .solver = SolverPlan{.reads = SolverReads::Grid}},
        {.cliName = "numbers",
         .caption = "Nahrazení písmen za čísla v abecedě",
         .hint = "Nahradí písmena za jejich pořadí v abecedě. Čísla za písmena",
         .imageIndex = 14,
         .filters = {F::FoldCzech, F::UpperAscii},
         .bytewise = true,
         .transform = [](std::string_view s, P) { return One(LettersToNumbers(s)); },
         .decode = [](std::string_view s, P) { return DecodeNumbers(s); },
         .decodeCaption = "Přečíst čísla písmen v abecedě",
         .outputKind = OutputKind::NumberGroups,
         .solver = SolverPlan{.reads = SolverReads::Numbers}},
        {.cliName = "sets",
         .caption = "Rozdělení písmen textu do množin...",
         .hint = "Znaky textu rozdělí do zadaného počtu množin",
         .imageIndex = 15,
         .dialog = DialogSettings{.label = "Počet množin rozdělení:", .maxValue = 26, .checkBoxShown = false},
         .filters = {F::FoldCzech, F::UpperAscii, F::StripControls, F::StripBlanks},
         .delivery = Delivery::LinesSet,
         .transform = [](std::string_view s, P p) { return LetterSetLines(SplitLetterSets(s, p.count)); },
         .decodeCaption = "Přečíst rozdělení písmen do množin",
         .decodeRefusal = kLetterSetsNotDecodable,
         .outputKind = OutputKind::LetterSets},
        // The ciphers Czech games use beyond the first sixteen, in a submenu.
        {.cliName = "mirror",
         .caption = "Zrcadlová abeceda",
         .hint = "Nahradí každé písmeno písmenem z druhého konce abecedy (A za Z, B za Y...)",
         .imageIndex = 16,
         .filters = {F::FoldCzech},
         .bytewise = true,
         .transform = [](std::string_view s, P) { return One(MirrorAlphabet(s)); },
         .decode = [](std::string_view s, P) { return DecodeMirrorAlphabet(s); },
         .decodeCaption = "Přečíst zrcadlovou abecedu",
         .submenu = kMoreCiphersSubmenu,
         .solver = SolverPlan{.reads = SolverReads::Letters, .selfInverse = true}},
        {.cliName = "polybius",
         .caption = "Polybiův čtverec...",
         .hint = "Každé písmeno zapíše řádkem a sloupcem ve čtverci 5 x 5 (Q sdílí pole s K)",
         .imageIndex = 17,
         .filters = {F::FoldCzech},
         .transform = [](std::string_view s, P p) { return One(EncodePolybius(s, LettersOfKey(p.key))); },
         .decode = [](std::string_view s, P p) { return DecodePolybius(s, LettersOfKey(p.key)); },
         .decodeCaption = "Přečíst Polybiův čtverec...",
         .keyWord = KeyWord::Optional,
         .submenu = kMoreCiphersSubmenu,
         .outputKind = OutputKind::SquareCodes,
         .solver = SolverPlan{.reads = SolverReads::Numbers}},
        {.cliName = "phone",
         .caption = "Telefonní klávesnice",
         .hint = "Každé písmeno zapíše klávesou telefonu stisknutou tolikrát, kolikáté na ní je (44 je H)",
         .imageIndex = 18,
         .filters = {F::FoldCzech},
         .transform = [](std::string_view s, P) { return One(EncodePhoneKeypad(s)); },
         .decode = [](std::string_view s, P) { return DecodePhoneKeypad(s); },
         .decodeCaption = "Přečíst telefonní klávesnici",
         .submenu = kMoreCiphersSubmenu,
         .outputKind = OutputKind::LetterCodes,
         .solver = SolverPlan{.reads = SolverReads::Numbers}},
        {.cliName = "polish-cross",
         .caption = "Polský kříž",
         .hint = "Každé písmeno zapíše číslem pole polského kříže a tečkou za každé místo v poli",
         .imageIndex = 19,
         .filters = {F::FoldCzech},
         .transform = [](std::string_view s, P) { return One(EncodePolishCross(s)); },
         .decode = [](std::string_view s, P) { return DecodePolishCross(s); },
         .decodeCaption = "Přečíst polský kříž",
         .submenu = kMoreCiphersSubmenu,
         .outputKind = OutputKind::LetterCodes,
         .solver = SolverPlan{.reads = SolverReads::Numbers}},
        {.cliName = "rails",
         .caption = "Plot...",
         .hint = "Zapíše text klikatě do zadaného počtu řádků a čte je jeden po druhém",
         .imageIndex = 20,
         .dialog = DialogSettings{.label = "Počet řádků plotu:", .maxValue = 100, .checkBoxShown = true},
         .filters = {F::StripControls, F::StripBlanksWhenTicked},
         .transform = [](std::string_view s, P p) { return One(RailFence(s, p.count)); },
         .decode = [](std::string_view s, P p) { return DecodeRailFence(s, p.count); },
         .decodeCaption = "Přečíst plot...",
         .submenu = kMoreCiphersSubmenu,
         .solver =
             SolverPlan{
                 .fewestCount = 2, .mostCount = 12, .countFits = &ZigZagsThrice, .decode = &DecodeRailFenceUnlessGrid}},
        {.cliName = "vigenere",
         .caption = "Vigenèrova šifra...",
         .hint = "Posune každé písmeno o písmeno klíče pod ním (o A nic, o B o jedno...)",
         .imageIndex = 21,
         .filters = {F::FoldCzech},
         .transform = [](std::string_view s, P p) { return One(Vigenere(s, LettersOfKey(p.key))); },
         .decode = [](std::string_view s, P p) { return DecodeVigenere(s, LettersOfKey(p.key)); },
         .decodeCaption = "Přečíst Vigenèrovu šifru...",
         .keyWord = KeyWord::Required,
         .submenu = kMoreCiphersSubmenu,
         .solver = SolverPlan{.reads = SolverReads::Letters, .keySearch = KeySearch::PeriodicShift}},
        {.cliName = "key-alphabet",
         .caption = "Abeceda s klíčem...",
         .hint = "Nahradí písmena abecedou, která začíná písmeny klíče",
         .imageIndex = 22,
         .filters = {F::FoldCzech},
         .bytewise = true,
         .transform = [](std::string_view s, P p) { return One(EncodeKeyWordAlphabet(s, LettersOfKey(p.key))); },
         .decode = [](std::string_view s, P p) { return DecodeKeyWordAlphabet(s, LettersOfKey(p.key)); },
         .decodeCaption = "Přečíst abecedu s klíčem...",
         .keyWord = KeyWord::Required,
         .submenu = kMoreCiphersSubmenu,
         .solver = SolverPlan{.reads = SolverReads::Letters, .keySearch = KeySearch::SubstitutionAlphabet}},
        {.cliName = "binary",
         .caption = "Binární kód",
         .hint = "Každé písmeno zapíše jeho pořadím v abecedě pěti dvojkovými číslicemi (A je 00001)",
         .imageIndex = 23,
         .filters = {F::FoldCzech},
         .transform = [](std::string_view s, P) { return One(EncodeBinaryCode(s)); },
         .decode = [](std::string_view s, P) { return DecodeBinaryCode(s); },
         .decodeCaption = "Přečíst binární kód",
         .submenu = kMoreCiphersSubmenu,
         .outputKind = OutputKind::LetterCodes,
         .solver = SolverPlan{.reads = SolverReads::Numbers}},
        {.cliName = "keyboard",
         .caption = "Sousedé na klávesnici",
         .hint = "Každé písmeno nahradí klávesou vpravo od něj na české klávesnici",
         .imageIndex = 24,
         .filters = {F::FoldCzech},
         .bytewise = true,
         .transform = [](std::string_view s, P) { return One(KeyboardNeighbours(s)); },
         .decode = [](std::string_view s, P) { return DecodeKeyboardNeighbours(s); },
         .decodeCaption = "Přečíst sousedy na klávesnici",
         .submenu = kMoreCiphersSubmenu,
         .solver = SolverPlan{.reads = SolverReads::Letters}},
    };
}

// `skipBlanks` matters to StripBlanksWhenTicked alone. The switch has no default label, so a value
// without a case reaches the last return, which gives the text back unchanged.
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

}  // namespace

// The table is built on the first call, and the language makes that initialization thread-safe.
// The vector is const, so references and pointers to its entries stay good until the program's
// static objects are destroyed.
const std::vector<CipherCommand>& CipherCommands() {
    static const std::vector<CipherCommand> commands = MakeCipherCommands();
    return commands;
}

// The name must match exactly, letter case included. The pointer leads into the shared table, so
// the caller must not delete it; it is null for an unknown name.
const CipherCommand* FindCommandByCliName(std::string_view name) {
    for (const CipherCommand& command : CipherCommands())
        if (name == command.cliName) return &command;
    return nullptr;
}

// RunCommand returns no failure and does not check the key, so whoever runs a command with a key
// word asks here first; RunDecoder asks by itself. A command that takes no key passes whatever
// params.key holds.
Status CheckKey(const CipherCommand& command, const CommandParams& params) {
    if (command.keyWord == KeyWord::None) return Done{};
    Outcome<Text> letters = KeyLetters(params.key);
    // Runs for an optional key too: one that KeyLetters refuses is reported as an error, not
    // treated as if no key had been given.
    if (!letters) return letters.failure();
    // A key without letters is an error only where the key is required. The Polybius square, whose
    // key is optional, goes on without one.
    if (letters.value().empty() && command.keyWord == KeyWord::Required) {
        return Failure{"Tato šifra potřebuje klíč: zadejte slovo z písmen.", std::nullopt};
    }
    return Done{};
}

// Does not cut the input at a NUL; RunCommand does that before calling. With the interleave's
// StripBlanksWhenTicked, "ab cd" becomes "abcd" when `skipBlanks` is set and stays "ab cd" when it
// is not.
Text PrepareInput(const CipherCommand& command, std::string_view input, bool skipBlanks) {
    // The first filter reads the input where it stands: a big text is not
    // copied only to be filtered into another copy.
    if (command.filters.empty()) return Text(input);
    Text text = ApplyFilter(command.filters.front(), input, skipBlanks);
    // Each filter works on the result of the one before, so their order in the table counts.
    // ApplyFilter returns a finished new Text before the assignment replaces `text`, so the view
    // it reads from stays valid for the whole call.
    for (std::size_t i = 1; i < command.filters.size(); ++i) text = ApplyFilter(command.filters[i], text, skipBlanks);
    return text;
}

// The transform sees a view into the caller's input or into `prepared`, while the pieces it
// returns own their characters. The input therefore has to live only as long as this call.
CommandOutput RunCommand(const CipherCommand& command, std::string_view input, const CommandParams& params) {
    // Cut before filtering: a filter that dropped the NUL would otherwise join the text behind it
    // to the text in front.
    const std::string_view text = UpToNul(input);
    // Without filters the command reads the input where it stands.
    if (command.filters.empty()) return {command.delivery, command.transform(text, params)};
    // The checkbox setting takes effect in two places: here through the filters, and inside
    // `params` for the transforms that read it themselves, such as the shift and the padding.
    const Text prepared = PrepareInput(command, text, params.skipBlanks);
    return {command.delivery, command.transform(prepared, params)};
}

// Replaces whatever the panel held. An output without pieces leaves the panel empty, because Clear
// runs before the loop.
void Deliver(const CommandOutput& output, PanelModel& panel) {
    // Clear and one Append is Text := piece: in one step the panel never
    // holds a second copy of a big result on the way.
    if (output.delivery == Delivery::Append && output.pieces.size() == 1) {
        panel.SetText(output.pieces.front());
        return;
    }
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

// Joins the pieces without a PanelModel in between. "AB" and "CD" become "AB\r\nCD\r\n" with
// LinesAdd and "ABCD" with the other deliveries, whose pieces have to contain any line ends they
// need.
Text RawBytes(const CommandOutput& output) {
    std::size_t size = 0;
    // Counts two bytes more for each piece whether or not a line end follows. This upper bound
    // lets the string be allocated once, with no regrowing while the pieces are appended.
    for (const Text& piece : output.pieces) size += piece.size() + 2;
    Text raw;
    raw.reserve(size);
    for (const Text& piece : output.pieces) {
        raw += piece;
        if (output.delivery == Delivery::LinesAdd) raw += "\r\n";
    }
    return raw;
}

// For an output that is no longer needed: a single piece that gets no line end is already the
// whole result, so it is moved out instead of copied. The output then holds a moved-from piece and
// must not be delivered afterwards.
Text RawBytes(CommandOutput&& output) {
    if (output.delivery != Delivery::LinesAdd && output.pieces.size() == 1) return std::move(output.pieces.front());
    // The cast picks the const overload by name, so the call cannot come back to this one.
    return RawBytes(static_cast<const CommandOutput&>(output));
}

// The decoders in the table read the count, the key or the handling of unmatched signs from the
// parameters, but none reads skipBlanks, so a checkbox would have no effect. The flag is cleared
// on a copy and the shared entry keeps its own. A command without a dialog gives nullopt.
std::optional<DialogSettings> DecoderDialog(const CipherCommand& command) {
    std::optional<DialogSettings> dialog = command.dialog;
    if (dialog) dialog->checkBoxShown = false;
    return dialog;
}

// The command's filters are not applied, so the decoder gets the line ends and blanks as they
// stand in the panel, up to the first NUL. A failure from any step is returned at once and no
// output is made.
Outcome<CommandOutput> RunDecoder(const CipherCommand& command, std::string_view panelText,
                                  const CommandParams& params) {
    if (command.decode == nullptr) {
        // The general message serves an entry that has neither a decoder nor a refusal of its own.
        return Failure{command.decodeRefusal != nullptr ? command.decodeRefusal : "Tuto šifru nelze dešifrovat.",
                       std::nullopt};
    }
    // The key is checked before the text is read, so a missing key is reported as such and not as
    // a text that cannot be decoded.
    if (Status key = CheckKey(command, params); !key) return key.failure();
    Outcome<Text> decoded = command.decode(UpToNul(panelText), params);
    if (!decoded) return decoded.failure();
    // The decoded text is one Append piece even for commands that encode into lines, so Deliver
    // puts it in place with a single SetText.
    return CommandOutput{Delivery::Append, One(std::move(decoded).value())};
}

// Walks from the start of the text and counts the line ends before `offset`. In "AB\r\nC", offset
// 4 (the C) lies one line below the start, at column 1. Columns count bytes, and in code page 1250
// each byte is one character.
PanelPosition PositionInPanel(std::string_view panelText, std::size_t offset) {
    PanelPosition position;
    // An offset past the end is taken as the end, which also keeps the loop inside the text.
    offset = std::min(offset, panelText.size());
    for (std::size_t i = 0; i < offset; ++i) {
        const auto c = static_cast<unsigned char>(panelText[i]);
        // The CR of a CR LF pair is passed over, so the pair counts as one line end, at its LF.
        // The look ahead is bounded by the text and not by `offset`: in "AB\r\nC", offset 3,
        // between CR and LF, gives the same position as offset 2 and not a new line.
        if (c == kCr && i + 1 < panelText.size() && static_cast<unsigned char>(panelText[i + 1]) == kLf) continue;
        if (c == kCr || c == kLf) {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

// Both lookups below scan this list and stop at the first match, so each `tool` and each `cliName`
// may appear only once. `apply` holds a plain function from text to new text, with no parameters
// and no way to fail.
const std::vector<PanelToolInfo>& PanelTools() {
    static const std::vector<PanelToolInfo> tools = {
        {.tool = PanelTool::Upper,
         .cliName = "upper",
         .hint = "Všechna písmena malá",
         .description = "a..z to A..Z",
         .apply = &UpperAscii},
        {.tool = PanelTool::Lower,
         .cliName = "lower",
         .hint = "Všechna písmena velká",
         .description = "A..Z to a..z",
         .apply = &LowerAscii},
        {.tool = PanelTool::StripBlanks,
         .cliName = "strip-blanks",
         .hint = "Odstraní mezery a prázdné znaky",
         .description = "drop spaces, CR and LF",
         .apply = &StripBlanks},
        {.tool = PanelTool::FoldCzech,
         .cliName = "fold",
         .hint = "Odstraní z textu české znaky",
         .description = "Czech letters and a..z to plain capitals",
         .apply = &FoldCzech},
    };
    return tools;
}

// The pointer leads into the static list and is not the caller's to delete; a tool without an
// entry gives null.
const PanelToolInfo* FindPanelTool(PanelTool tool) {
    for (const PanelToolInfo& info : PanelTools())
        if (info.tool == tool) return &info;
    return nullptr;
}

// Compares the whole name, letter case included. An unknown name gives null, which the caller has
// to test before using the entry.
const PanelToolInfo* FindPanelToolByCliName(std::string_view name) {
    for (const PanelToolInfo& info : PanelTools())
        if (name == info.cliName) return &info;
    return nullptr;
}

// The lookup's result is used directly, so a PanelTool value needs its entry in PanelTools()
// before it is passed here. Unlike RunCommand, this hands the text on without cutting it at a NUL.
Text ApplyPanelTool(PanelTool tool, std::string_view text) { return FindPanelTool(tool)->apply(text); }

}  // namespace sifry
