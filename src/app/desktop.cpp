/*
 * Sets the desktop identity and, in a separate call, loads Qt's stock texts.
 */
#include "app/desktop.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Q_INIT_RESOURCE must stand outside any namespace.
static void InitDesktopResources() { Q_INIT_RESOURCE(desktop); }

QIcon AppIcon() {
    // The static initialiser registers the resources once, on the first call, and must run before
    // the ":/desktop" paths below are used.
    static const bool loaded = (InitDesktopResources(), true);
    (void)loaded;
    QIcon icon;
    icon.addFile(QStringLiteral(":/desktop/cz.sifry.Sifry-16.svg"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/desktop/cz.sifry.Sifry.svg"));
    return icon;
}

bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale) {
    if (locale.language() != QLocale::Czech) return false;
    // Owned by `app`, because installTranslator takes no ownership and the translator must outlive
    // this function. Only a failed load deletes it here.
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void SetUpDesktop(QApplication&) {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    QApplication::setWindowIcon(AppIcon());
}
