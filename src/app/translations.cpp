#include "app/translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "app/desktop.h"

namespace {

const QLocale& Czech() {
    static const QLocale czech(QLocale::Czech, QLocale::Czechia);
    return czech;
}

}  // namespace

bool UseCzech(QCoreApplication& app) {
    QLocale::setDefault(Czech());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    static const char kInstalled[] = "sifry-czech-installed";
    if (app.property(kInstalled).toBool()) return true;
    const bool installed = InstallQtTranslations(app, Czech());
    app.setProperty(kInstalled, installed);
    return installed;
}
