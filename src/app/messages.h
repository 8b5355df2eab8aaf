// The program's fixed messages: titles, the help and about texts, and the
// messages the commands show.
#pragma once

#include <QString>

#include "ciphers/text.h"

namespace messages {

// Caption of the main window and of every message box.
QString AppTitle();

// The help text as code-page-1250 bytes, exactly as the help box holds it.
sifry::Text HelpText();
// The about text as code-page-1250 bytes; lines joined by CR LF.
sifry::Text AboutText();

// What "Dešifrování" and "Rozluštit..." do, for the help menu's own item.
QString DecodingHelpText();

QString MorseUnmatched();
QString SettingsSaved();
// The error shown when "setup.dat" cannot be written, with the system's reason.
QString SettingsNotSaved(const QString& reason);

// Code-page-1250 message bytes as a message box shows them: every line end
// (CR LF, lone CR, lone LF, so LF CR counts twice) as a line break.
QString ForDisplay(const sifry::Text& bytes);

}  // namespace messages
