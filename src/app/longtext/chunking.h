// Where a very long line of a panel is cut into display chunks.
//
// A text layout wraps one long paragraph in time that grows with the square
// of its length, so a panel keeps every line of its text in pieces of at most
// kMaxChunk UTF-16 units. The cuts exist only on the screen; the text itself
// has no line end there.
#pragma once

#include <QList>
#include <QStringView>

namespace sifry::longtext {

// Longest piece of a line that is laid out in one go.
inline constexpr qsizetype kMaxChunk = 2048;
// Longest piece of a run with no blank (Morse code, letters with the blanks
// taken out): the layout looks for a place to wrap to the end of such a run
// on every screen line, so these pieces are kept shorter.
inline constexpr qsizetype kMaxRunChunk = 512;

// Short lines share a block up to this many units, each line ended by a
// U+2028 inside it: a block costs the layout about half a kilobyte of its
// own, so a text of many short lines would cost more in blocks than in text.
inline constexpr qsizetype kMaxSharedBlock = 1024;

struct ChunkRules {
    qsizetype maxChunk = kMaxChunk;
    qsizetype maxRunChunk = kMaxRunChunk;
    // Characters on one screen line when the font is fixed-pitch, else 0. A
    // run with no blank is then cut at a whole number of screen lines, where
    // the layout wraps it anyway, so the cut does not show.
    qsizetype rowLength = 0;
};

// Offsets in `line` (a line without line ends) where a display chunk ends.
// `prefix` units of the same line stand before `line` already.
// - A chunk ends after the last blank in the last quarter of maxChunk.
// - Otherwise (a run with no blank) it ends after a whole number of screen
//   lines of at most maxRunChunk units, or, with no row length, after the
//   last '/' (the letter separator of Morse code) in the last quarter of
//   maxRunChunk, or at maxRunChunk.
// A cut never splits a surrogate pair or puts a combining mark at the start
// of a chunk, unless a chunk of nothing but marks leaves no other place.
QList<qsizetype> ChunkCuts(QStringView line, qsizetype prefix, const ChunkRules& rules);
QList<qsizetype> ChunkCuts(QStringView line, qsizetype prefix = 0);

}  // namespace sifry::longtext
