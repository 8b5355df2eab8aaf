// Moving a panel's content between Qt's QTextDocument and RichDocument, the
// form the file readers and writers work on.
#pragma once

#include <QFont>
#include <QTextCharFormat>

#include "richtext/rich_document.h"

class QTextDocument;

namespace sifry {

// The whole document: one '\n' between blocks (none at the display cuts of a
// long line) and for each soft line break, runs for the fragments whose
// format differs from the default.
RichDocument DocumentToRich(const QTextDocument& document);

// Replaces the whole content of `document` by `rich` in one edit block (one
// undo step). Characters outside the runs take `base`; run fields that are
// set override it.
void RichToDocument(const RichDocument& rich, QTextDocument& document, const QTextCharFormat& base = QTextCharFormat());

CharFormat FromQtFormat(const QTextCharFormat& format);
QTextCharFormat ToQtFormat(const CharFormat& format, const QTextCharFormat& base = QTextCharFormat());

// A panel's own font as the defaults for RTF: family and size in half points
// (a pixel size counts at 96 dots per inch).
CharFormat PanelDefaults(const QFont& font);

// Clears the family and size of every run where they equal the panel's own,
// so text the panel saved follows the panel font again after reopening.
// Runs left with nothing set are dropped.
RichDocument WithoutPanelDefaults(RichDocument rich, const CharFormat& defaults);

}  // namespace sifry
