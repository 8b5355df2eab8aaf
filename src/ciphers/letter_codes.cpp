/*
 * Writes letters as groups of digits or dots in four codes and reads them back. Encoders hand
 * EncodeWords a callback that appends one group per letter, or one for CH in the cross, each
 * preceded by a separator when needed. Decoders give DecodeWords the accepted marks, the word
 * breaks and a reader that turns a group into letters or returns a failure with an offset inside
 * that group. The Polybius pair shares one square built from the key, so both directions must get
 * the same key.
 */
#include "ciphers/letter_codes.h"

#include <array>
#include <string>

#include "ciphers/key_word.h"
#include "ciphers/letter_groups.h"
#include "ciphers/quoted.h"

namespace sifry {
namespace {

using detail::DecodeWords;
using detail::EncodeWords;
using detail::GroupReading;

constexpr std::string_view kDigits = "0123456789";

// Called before a group, not after it, so the output neither starts nor ends with a separator, and
// a space or line feed already written is not followed by another.
void AppendGroupSeparator(Text& out) {
    if (!out.empty() && out.back() != ' ' && out.back() != '\n') out.push_back(' ');
}

// --- Polybius square --------------------------------------------------------

constexpr std::string_view kPolybiusAlphabet = "ABCDEFGHIJKLMNOPRSTUVWXYZ";
constexpr std::size_t kSide = 5;

// The square has 25 cells and no Q, so Q shares the cell of K and decodes as K.
char WithoutQ(char letter) { return letter == 'Q' ? 'K' : letter; }

// Where each letter A..Z stands in the square (Q where K stands).
std::array<std::size_t, 26> CellsOf(std::string_view square) {
    // Inverts the square: the letter is the index and the cell number 0..24 the value. The square
    // must hold only A..Z, K among them, because Q copies its cell after the loop.
    std::array<std::size_t, 26> cells{};
    for (std::size_t cell = 0; cell < square.size(); ++cell) cells[static_cast<std::size_t>(square[cell] - 'A')] = cell;
    cells['Q' - 'A'] = cells['K' - 'A'];
    return cells;
}

// Checks all digits before the length, so a wrong digit is reported even in a group of odd length.
// Nothing is appended to `letters` until both checks pass.
std::optional<Failure> ReadPolybiusGroup(std::string_view square, std::string_view group, Text& letters) {
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (group[i] < '1' || group[i] > '5') {
            return Failure{"Číslice " + QuotedCharacter(static_cast<unsigned char>(group[i])) +
                               " není řádek ani sloupec čtverce (ty jsou 1 až 5).",
                           i};
        }
    }
    if (group.size() % 2 != 0) {
        return Failure{"Skupina " + QuotedPiece(group) +
                           " má lichý počet číslic: každé písmeno jsou dvě číslice, řádek a sloupec.",
                       0};
    }
    // Row digit first, then column, both counted from 1. Without a key, "23" is cell 1 * 5 + 2 =
    // 7, the letter H; the range check above keeps the index at 24 or less.
    for (std::size_t i = 0; i < group.size(); i += 2) {
        letters.push_back(
            square[static_cast<std::size_t>(group[i] - '1') * kSide + static_cast<std::size_t>(group[i + 1] - '1')]);
    }
    return std::nullopt;
}

// --- Phone keypad -------------------------------------------------------------

// The letters of the keys 2 to 9.
constexpr std::array<std::string_view, 8> kPhoneKeys = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"};

// Splits the group into runs of one digit, where the digit picks the key and the run length the
// letter: "2233" is B then E. Two letters on one key need separate groups, since "222222" counts
// as six presses of a three-letter key and fails. Letters read before a failure are already in
// `letters`.
std::optional<Failure> ReadPhoneGroup(std::string_view group, Text& letters) {
    // A change of key starts the next letter.
    for (std::size_t i = 0; i < group.size();) {
        std::size_t end = i;
        while (end < group.size() && group[end] == group[i]) ++end;
        const std::size_t presses = end - i;
        if (group[i] == '1') return Failure{"Na klávese 1 žádné písmeno není.", i};
        // Key 1 is ruled out above and 0 is a word break for this code, so the index stays within
        // 0..7.
        const std::string_view key = kPhoneKeys[static_cast<std::size_t>(group[i] - '2')];
        if (presses > key.size()) {
            return Failure{"Skupina " + QuotedPiece(group.substr(i, presses)) + " má víc stisků, než má klávesa " +
                               group[i] + " písmen (" + std::string(key) + ").",
                           i};
        }
        letters.push_back(key[presses - 1]);
        i = end;
    }
    return std::nullopt;
}

// --- Polish cross -------------------------------------------------------------

// The cells 1 to 9; '#' stands for CH.
constexpr std::array<std::string_view, 9> kCrossCells = {"ABC", "DEF", "GH#", "IJK", "LMN", "OPQ", "RST", "UVW", "XYZ"};

// Zero-based position of a letter in the cross; AppendCrossGroup adds 1 to both parts when
// writing.
struct CrossPlace {
    std::size_t cell = 0;   // 0..8
    std::size_t place = 0;  // 0..2
};

// Inverts kCrossCells so that encoding is a lookup. CH has no single letter to index by and takes
// the extra slot 26.
std::array<CrossPlace, 27> CrossPlaces() {  // A..Z, then CH
    std::array<CrossPlace, 27> places{};
    for (std::size_t cell = 0; cell < kCrossCells.size(); ++cell) {
        for (std::size_t place = 0; place < kCrossCells[cell].size(); ++place) {
            const char letter = kCrossCells[cell][place];
            places[letter == '#' ? 26 : static_cast<std::size_t>(letter - 'A')] = {cell, place};
        }
    }
    return places;
}

// The cell digit comes first, then one dot more than the zero-based place: H in cell 2, place 1 is
// written "3..", and CH "3...".
void AppendCrossGroup(const CrossPlace& place, Text& out) {
    AppendGroupSeparator(out);
    out.push_back(static_cast<char>('1' + place.cell));
    out.append(place.place + 1, '.');
}

// Each letter is a digit 1 to 9 followed by its dots, so letters may stand together without a
// space: "1.3..." reads as A and CH. Dots are consumed along with their digit, so a dot at the
// start of a step can only be one at the start of the group.
std::optional<Failure> ReadCrossGroup(std::string_view group, Text& letters) {
    for (std::size_t i = 0; i < group.size();) {
        if (group[i] == '.') return Failure{"Tečky nemají před sebou číslo políčka kříže.", i};
        if (group[i] == '0') return Failure{"Políčko 0 kříž nemá (políčka jsou 1 až 9).", i};
        const std::string_view cell = kCrossCells[static_cast<std::size_t>(group[i] - '1')];
        std::size_t end = i + 1;
        while (end < group.size() && group[end] == '.') ++end;
        const std::size_t dots = end - i - 1;
        if (dots == 0) {
            return Failure{std::string("Za číslem políčka ") + group[i] + " chybí tečky, které určují písmeno.", i};
        }
        // Must precede the lookup below, where `dots` - 1 indexes the cell.
        if (dots > cell.size()) {
            return Failure{std::string("Políčko ") + group[i] + " má jen " + std::to_string(cell.size()) +
                               " písmena, teček je " + std::to_string(dots) + ".",
                           i};
        }
        const char letter = cell[dots - 1];
        if (letter == '#') {
            letters += "CH";
        } else {
            letters.push_back(letter);
        }
        i = end;
    }
    return std::nullopt;
}

// --- Binary code --------------------------------------------------------------

constexpr std::size_t kBits = 5;

// Several letters may be written together if the length is a multiple of five: "0000100010" is A
// and B.
std::optional<Failure> ReadBinaryGroup(std::string_view group, Text& letters) {
    if (group.size() % kBits != 0) {
        return Failure{"Skupina " + QuotedPiece(group) + " nemá pět číslic (ani jejich násobek).", 0};
    }
    for (std::size_t i = 0; i < group.size(); i += kBits) {
        int value = 0;
        for (std::size_t b = 0; b < kBits; ++b) value = value * 2 + (group[i + b] - '0');
        // Five bits reach 31, so 0 and 27 to 31 have no letter and are refused.
        if (value < 1 || value > 26) {
            return Failure{"Skupina " + QuotedPiece(group.substr(i, kBits)) + " je číslo " + std::to_string(value) +
                               ", písmena jsou 1 až 26.",
                           i};
        }
        letters.push_back(static_cast<char>('A' + value - 1));
    }
    return std::nullopt;
}

}  // namespace

Text PolybiusSquare(std::string_view keyLetters) {
    Text key = LettersOfKey(keyLetters);
    // Q must become K before repeats are dropped. A key with both letters then yields one K, and
    // the square keeps 25 letters with no Q.
    for (char& letter : key) letter = WithoutQ(letter);
    return AlphabetStartingWith(key, kPolybiusAlphabet);
}

Text EncodePolybius(std::string_view folded, std::string_view keyLetters) {
    const std::array<std::size_t, 26> cells = CellsOf(PolybiusSquare(keyLetters));
    return EncodeWords(folded, [&](std::string_view letters, Text& out) {
        for (const char letter : letters) {
            const std::size_t cell = cells[static_cast<std::size_t>(letter - 'A')];
            AppendGroupSeparator(out);
            // The quotient is the row and the remainder the column, each shifted to 1..5: H in
            // cell 7 gives 7 / 5 = 1 and 7 % 5 = 2, written "23".
            out.push_back(static_cast<char>('1' + cell / kSide));
            out.push_back(static_cast<char>('1' + cell % kSide));
        }
    });
}

Outcome<Text> DecodePolybius(std::string_view text, std::string_view keyLetters) {
    const Text square = PolybiusSquare(keyLetters);
    // All ten digits count as marks although the square uses 1 to 5, so ReadPolybiusGroup can
    // explain a 0 or a 7 itself.
    return DecodeWords(
        text,
        GroupReading{.marks = kDigits, .wordBreaks = "/", .readGroup = [&](std::string_view group, Text& letters) {
                         return ReadPolybiusGroup(square, group, letters);
                     }});
}

// Prepares the group of each letter once: the key's digit repeated by the letter's place on it, so
// S, fourth on key 7, is "7777".
Text EncodePhoneKeypad(std::string_view folded) {
    std::array<std::string, 26> groups;
    for (std::size_t key = 0; key < kPhoneKeys.size(); ++key) {
        for (std::size_t place = 0; place < kPhoneKeys[key].size(); ++place) {
            groups[static_cast<std::size_t>(kPhoneKeys[key][place] - 'A')] =
                std::string(place + 1, static_cast<char>('2' + key));
        }
    }
    return EncodeWords(folded, [&](std::string_view letters, Text& out) {
        for (const char letter : letters) {
            AppendGroupSeparator(out);
            out += groups[static_cast<std::size_t>(letter - 'A')];
        }
    });
}

Outcome<Text> DecodePhoneKeypad(std::string_view text) {
    // Key 1 is accepted as a mark so that ReadPhoneGroup can report it as a key without letters.
    return DecodeWords(text, GroupReading{.marks = "123456789", .wordBreaks = "/0", .readGroup = ReadPhoneGroup});
}

Text EncodePolishCross(std::string_view folded) {
    const std::array<CrossPlace, 27> places = CrossPlaces();
    return EncodeWords(folded, [&](std::string_view letters, Text& out) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            // C directly followed by H becomes one group and both letters are consumed. The pair
            // is sought only within the `letters` of one call, and decoding writes it back as two
            // letters.
            if (letters[i] == 'C' && i + 1 < letters.size() && letters[i + 1] == 'H') {
                AppendCrossGroup(places[26], out);
                ++i;
            } else {
                AppendCrossGroup(places[static_cast<std::size_t>(letters[i] - 'A')], out);
            }
        }
    });
}

Outcome<Text> DecodePolishCross(std::string_view text) {
    return DecodeWords(text, GroupReading{.marks = "0123456789.", .wordBreaks = "/", .readGroup = ReadCrossGroup});
}

Text EncodeBinaryCode(std::string_view folded) {
    return EncodeWords(folded, [](std::string_view letters, Text& out) {
        for (const char letter : letters) {
            AppendGroupSeparator(out);
            // A is 1, not 0, and the bits go out from the highest with leading zeros kept: C is 3,
            // written "00011". The fixed width is what lets ReadBinaryGroup cut a group into
            // fives.
            const int value = letter - 'A' + 1;
            for (int bit = static_cast<int>(kBits) - 1; bit >= 0; --bit) out.push_back((value >> bit) & 1 ? '1' : '0');
        }
    });
}

Outcome<Text> DecodeBinaryCode(std::string_view text) {
    return DecodeWords(text, GroupReading{.marks = "01", .wordBreaks = "/", .readGroup = ReadBinaryGroup});
}

}  // namespace sifry
