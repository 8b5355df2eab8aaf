// How the program presents itself to the desktop: its id (the name of its
// .desktop file), its window icon, and Qt's own Czech texts for the stock
// dialog buttons.
#pragma once

class QApplication;
class QCoreApplication;
class QIcon;
class QLocale;

inline constexpr char kDesktopFileName[] = "cz.sifry.Sifry";

// The application icon: the scalable drawing, with its hand-tuned 16-pixel
// variant for the smallest size.
QIcon AppIcon();

// Loads Qt's translation of its stock texts ("OK", "Cancel", the file and
// print dialogs) when `locale` is Czech and the system has the file. Returns
// whether a translation was installed.
bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale);

// Desktop file name, window icon and translations.
void SetUpDesktop(QApplication& app);
