// The program speaks Czech only, whatever the system's language.
#pragma once

class QCoreApplication;

// Loads Qt's Czech texts (stock buttons, the file, font, colour and print
// dialogs, the panels' context menus) and the few of them Qt's catalogue
// lacks (the print dialog's page range and duplex choices), makes Czech the default locale for the
// numbers and dates Qt shows, and keeps Qt's own dialogs in place of the
// desktop's, which would speak the system's language. Returns whether the
// Czech translation was found; it is installed only once per application.
bool UseCzech(QCoreApplication& app);
