// The layout of a printed handout: from a command's output and the sheet's
// choices to the pages every renderer draws. No Qt, no graphics library.
#pragma once

#include <string>
#include <string_view>

#include "ciphers/commands.h"
#include "ciphers/outcome.h"
#include "handout/sheet.h"

namespace sifry::handout {

enum class Paper { A4, Letter };

// Where the answer key (the text before ciphering) goes.
enum class AnswerKey {
    None,
    SeparatePage,  // on pages of its own after the handout
    FoldStrip,     // at the foot of every copy, below a line to fold it under along
};

struct SheetOptions {
    std::string title;         // UTF-8; empty: no title
    std::string instructions;  // UTF-8, one line for the teams; empty: none
    AnswerKey answerKey = AnswerKey::None;
    int copies = 1;  // per page: 1, 2 or 4, with cut marks between them
    Paper paper = Paper::A4;
    bool fiveLetterGroups = false;  // running text as groups of five letters
};

// What goes on the sheet, both in code page 1250 as the panels hold them.
struct HandoutText {
    OutputKind kind = OutputKind::RunningText;
    std::string_view output;  // the output panel's text
    std::string_view answer;  // the input panel's text, for the answer key
};

// The most pages a handout may have; a longer text is refused, not printed.
inline constexpr int kMaxPages = 250;

// The pages of the handout, or why it cannot be made (a grid wider than
// the page, more than kMaxPages pages). Characters the font has no glyph
// for are drawn as U+FFFD and named in the sheet's notes.
Outcome<Sheet> LayOutHandout(const HandoutText& text, const SheetOptions& options);

// The title a handout gets unless the user writes another: the command's
// menu caption without its closing "...".
std::string DefaultTitle(const CipherCommand& command);
// The same for the output of the command's decoder: its "Dešifrování" item.
std::string DecoderTitle(const CipherCommand& command);

// The page size in points.
double PaperWidth(Paper paper);
double PaperHeight(Paper paper);

}  // namespace sifry::handout
