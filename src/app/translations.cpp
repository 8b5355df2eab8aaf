#include "app/translations.h"

#include <string_view>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "app/desktop.h"

namespace {

// Texts of Qt's dialogs that Qt's Czech catalogue leaves in English, by
// Qt's context, source text and disambiguation.
struct MissingCzech {
    const char* context;
    const char* source;
    const char* disambiguation;  // nullptr: none
    const char* czech;           // UTF-8
};

constexpr MissingCzech kMissingCzech[] = {
    // The print dialog's "Volby" tab.
    {"QPrintSettingsOutput", "Pages", nullptr, "Strany"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     nullptr,
     "Zadejte strany nebo rozsahy oddělené čárkami. Rozsah tvoří dvě čísla spojená pomlčkou, např. 3,5-7,9 "
     "vytiskne strany 3, 5, 6, 7 a 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", nullptr, "Oboustranný tisk"},
    {"QPrintSettingsOutput", "Off", nullptr, "Vypnuto"},
    {"QPrintSettingsOutput", "Long side binding", nullptr, "Vazba na delší straně"},
    {"QPrintSettingsOutput", "Short side binding", nullptr, "Vazba na kratší straně"},
    // The printer's properties.
    {"QPrintPropertiesWidget", "Advanced", nullptr, "Pokročilé"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.", nullptr,
     "Některé volby si odporují. Opravte je, prosím."},
    // The file dialogs' type column.
    {"QAbstractFileIconProvider", "Drive", nullptr, "Jednotka"},
    {"QAbstractFileIconProvider", "Folder", "All other platforms", "Složka"},
};

// Answers only the texts above; Qt asks it after its own catalogue.
class MissingCzechTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* disambiguation, int) const override {
        const std::string_view asked = disambiguation ? disambiguation : "";
        for (const MissingCzech& text : kMissingCzech) {
            if (std::string_view(text.context) == context && std::string_view(text.source) == source &&
                std::string_view(text.disambiguation ? text.disambiguation : "") == asked)
                return QString::fromUtf8(text.czech);
        }
        return QString();
    }
    bool isEmpty() const override { return false; }
};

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
    // Installed first, so that Qt's own catalogue, asked before it, wins
    // wherever it has the text.
    QCoreApplication::installTranslator(new MissingCzechTranslator(&app));
    const bool installed = InstallQtTranslations(app, Czech());
    app.setProperty(kInstalled, installed);
    return installed;
}
