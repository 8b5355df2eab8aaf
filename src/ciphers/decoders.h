// The way back: for every cipher whose result keeps the information, the
// exact inverse on what the cipher keeps. The cipher's filters are not undone
// (folded text decodes to folded text, dropped blanks stay dropped).
//
// Each decoder reads what a panel holds after the cipher wrote into it: every
// line end as CR LF (see panel_model.h). Where that rule changed what the
// cipher wrote, the decoder undoes the change too. Other line ends (a lone CR
// or LF) are read as one line end each, as a panel would.
//
// A failure names the byte offset in the decoder's input where the text stops
// fitting the cipher.
#pragma once

#include <string_view>

#include "ciphers/morse.h"
#include "ciphers/outcome.h"
#include "ciphers/text.h"

namespace sifry {

// Why "Rozdělení písmen textu do množin..." has no way back.
inline constexpr char kLetterSetsNotDecodable[] =
    "Rozdělení do množin nelze dešifrovat: pořadí písmen mezi množinami se ztratilo.";

// "Latin -> Morse" back, also as people write it: dots as . • ·, dashes as
// - – — _ (the front ends turn those code page 1250 lacks into "." and "-"
// first, see morse_marks.h); letters ended by "/", "|" or blanks, words by
// "//", "||", " / ", two blanks or a line end; the last letter needs no end.
// Letters come back small, the encoder's punctuation as itself (the shared
// code of the parentheses opens, then closes). A group no table knows is
// reported and given back as it stands; a byte that is no mark and no
// separator is an error at its offset.
Outcome<Text> DecodeMorse(std::string_view text, const UnmatchedGroupHandler& onUnmatched = {});

// "Text pozpátku" back. The reversal turns each CR LF into LF CR, which a
// panel reads as two line ends (a run of k line ends as k + 1); a run of m
// line ends here gives m - 1 of them (a single one stays), and the rest is
// reversed with every line end kept as CR LF.
Outcome<Text> DecodeReverse(std::string_view text);

// "Vyměnění sousedních znaků" back: the swap itself, on the text without
// blanks (the cipher writes none: blanks and line ends are layout).
Outcome<Text> DecodeSwap(std::string_view text);

// "Posun znaků..." back: every letter A..Z moves back by `count` modulo 26
// (the true inverse for every count, above 25 and negative ones too). Small
// and Czech letters are folded first; every other byte stays.
Outcome<Text> DecodeShift(std::string_view text, int count);

// "Proložit náhod. znakem..." back: keeps one character and drops the
// min(count, 100) letters after it (count 0 or less keeps every character).
// A line end the padding wrote alone (CR or LF, each followed by letters) is
// one character; two kept in a row are one CR LF again. Where blanks do not
// stand where the cipher keeps characters, they are the layout of a pasted
// text (lines, letter groups) and are skipped. A character that is no letter
// where the cipher added letters, or missing letters at the end, is an
// error at its offset.
Outcome<Text> DecodePad(std::string_view text, int count);

// "Proložení znaků znakem textu..." back: the inverse permutation for the
// same count. Line ends the cipher kept (check box cleared) are scattered as
// lone CRs and LFs, which the panel writes as CR LF; they are put back in
// pairs. When a CR and an LF landed side by side the panel merged them and
// the text is not always unique: the reading with the fewest merged pairs
// wins. Each reading is one pass over the text, tried up to about 2^23 bytes
// of work (at least eight passes); a text that needs more is reported as a
// failure. Line ends no reading explains, and spaces between groups of
// one length, are the layout of a text whose cipher dropped the blanks.
Outcome<Text> DecodeInterleave(std::string_view text, int count);
// The same, trying at most `maxReadings` readings (passes) of merged line ends.
Outcome<Text> DecodeInterleaveWithin(std::string_view text, int count, std::size_t maxReadings);

// "Nahrazení sousedními znaky abecedy" back: each pair of letters that stand
// one either side of a letter (ZB -> A, YA -> Z) gives that letter; every
// other byte passes once. A pair that does not fit is an error at its offset.
Outcome<Text> DecodeNeighbours(std::string_view text);

// "Nahrazení písmen za čísla v abecedě" back: "1," .. "26," give A..Z, "A,"
// .. "J," give 0..9, everything else stays; a comma before a blank or the
// end may be missing. Numbers joined as people write them (by ", ", "-",
// "/" or blanks, leading zeros, no final separator) read too: the separator
// that stands most often between two numbers ends a letter, another one a
// word (a space), line ends stay. A malformed group is an error at its offset.
Outcome<Text> DecodeNumbers(std::string_view text);

// The square-grid transpositions back: the rows (one per line) read into the
// order they were written from. Blanks trimmed from the ends of the lines,
// a lost last line of blanks, an empty line after the grid and a missing
// final line end are forgiven (the shortest text that fits wins); a line the
// square cannot hold is an error at its offset.
Outcome<Text> DecodeColumnsTopDown(std::string_view text);
Outcome<Text> DecodeColumnsDownUp(std::string_view text);
// The spaces that pad a short reversed last row are dropped.
Outcome<Text> DecodeRowsRightLeft(std::string_view text);
Outcome<Text> DecodeRowsLeftRight(std::string_view text);

// "Spirála ven" back: the grid read along the spiral from its centre; the
// blank cells the cipher added after the text are dropped. The same layout
// is forgiven as for the grids; a character in a cell the spiral does not
// reach is an error at its offset.
Outcome<Text> DecodeSpiral(std::string_view text);

}  // namespace sifry
