// How the program presents itself to the desktop: its id (the name of its
// .desktop file) and its window icon; and the loading of Qt's own Czech texts
// (used by UseCzech, whatever the system's language).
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

// Desktop file name and window icon.
void SetUpDesktop(QApplication& app);
