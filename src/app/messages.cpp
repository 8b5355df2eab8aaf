/*
 * Builds the Czech texts that the window shows in its boxes, by two routes. The help and about
 * texts are kept as UTF-8 pieces, joined with explicit line ends and converted to code page 1250
 * bytes; the window passes those bytes through ForDisplay to get a QString with plain line breaks.
 * The remaining messages are made as QStrings straight away and need no such step. Nothing is
 * cached or shared between calls: each call builds its text anew from constants, so the order of
 * calls does not matter.
 */
#include "app/messages.h"

#include <string>

#include "ciphers/cp1250.h"
#include "ciphers/morse.h"
#include "ciphers/panel_model.h"

namespace messages {
namespace {

// Paragraph endings of the help text, kept in the byte order it has always had.
constexpr const char* kAfterIntro = "\n\r\n\r\n\r";
constexpr const char* kAfterTitle = "\r\n";
// Counted by the rule of ForDisplay, this is three line breaks (LF, CR LF, lone CR), so two blank
// lines separate a body from the next title. The ending after the intro gives four in the same
// way. Both counts need the following text not to start with LF, which would merge with the last
// CR.
constexpr const char* kAfterBody = "\n\r\n\r";

// Both strings are UTF-8 and are copied into the help text as they stand, so the quotes and any
// colon belong to the title itself.
struct HelpSection {
    const char* title;
    const char* body;
};

constexpr const char* kHelpIntro =
    "Pokud to  princip šifry vyžaduje, je použito 26 písmen anglické abecedy (tj. bez diakritických "
    "písmen a bez dvojznaku \"ch\").";

// The order here is the order in the help box. HelpText takes the count from the array, so a new
// entry needs no other change.
constexpr HelpSection kHelpSections[] = {
    {"\"Latin -> Morse\":",
     "Převede text do morseovy abecedy. Dvojznak \"ch\" se převede jako písmena \"c\" a \"h\". "
     "Nahrazuje i speciální znaky jako \".\", \"!\", \"?\", atd."},
    {"\"Morse -> Latin\":",
     "Převede morseovku do latinky. Pokud nalezne něco jiného než \".\", \"-\" nebo \"/\" - znak "
     "vynechá. Na neexistující symbol v morseovce upozorní a vloží jej v nepřeložené podobě."},
    {"\"Text pozpátku\":", "Přeskládá znaky v opačném pořadí a to včetně mezer, nový řádků apod."},
    {"\"Vyměnění sousedních znaků\":", "Prohodí vždy dva sousední znaky přičemž vynechává mezery a oddělovače řádků."},
    {"\"Posun znaků:\"",
     "Posune znaky o vámi definovanou hodnotu. Např. při hodnotě 1 je šifra: A -> B, B -> C, ..., "
     "Z -> A. Diakritické znaky české abecedy jsou převedeny na nediakritické. Znaky, které nejsou "
     "písmeny (čísla, interpunkce, apod.) zůstávají zachovány. Možnost vynechání mezer a oddělovačů "
     "řádků."},
    {"\"Proložit náhodným znakem\":",
     "Mezi každé dva znaky vloží vámi definovaný počet znaků z intervalu \"a\" .. \"z\". Možnost "
     "vynechání mezer a oddělovačů řádků."},
    {"\"Proložení znaků znakem textu\":",
     "Např. pro vámi zadané číslo 3 se zašifrovaný text se dešifruje: Platí první písmeno a dále "
     "každé třetí od prvního až do konce textu. Potom se vrátím na začátek, posuneme na druhý znak a "
     "pět platí od druhého znaku každý třetí atd... Možnost vynechání mezer a oddělovačů řádků."},
    {"\"Vymaž n-tý znak\":",
     "Po jednom znaku vynechá vámi definovaný počet znaků. Funguje jako inverzní šifra k šifře "
     "\"Proložení náhodným znakem\". Samostatně je takřka nepoužitelná. Vynechává mezery a "
     "oddělovače řádků."},
    {"\"Nahrazení sousedními znaky abecedy\":",
     "Nahradí jeden znak dvěma znaky se kterými sousedí v abecedě (A -> ZB, Z -> YA). Diakritické "
     "znaky české abecedy jsou převedeny na nediakritické. Znaky, které nejsou písmeny (čísla, "
     "interpunkce, apod.) zůstávají zachovány."},
    {"\"Sloupce shora dolu\", \"Sloupce dolu, nahoru\", \"Řádky doprava, doleva\", \"Řádky doleva, "
     "doprava\", \"Spirála ven\" ",
     "Přeskládá znaky do určitého směru. Vynechává oddělovače řádků. V kombinaci s šifrou \"Text "
     "pozpátku\" lze docílit dalších směrů."},
    {"\"Nahrazení písmen za čísla v abecedě\":",
     "Nahradí písmena za jejich pořadí v abecedě. Čísla za písmena (0 -> A, ..., 9 -> J). "
     "Diakritické znaky české abecedy jsou převedeny na nediakritické. Znaky, které nejsou písmeny "
     "(interpunkce, apod.) zůstávají zachovány."},
    {"\"Rozdělení písmen textu do množin\":",
     "Rozdělí znaky textu do vámi definovaného počtu množin. Např. při zadání třech množin bude 1. "
     "množina obsahovat znaky \"A\" až \"H\", 2. \"I\" až \"Q\" a 3. \"R\" až \"Z\". Dešifrování může "
     "být nejednoznačné, provádí se pouze na základě smysluplnosti textu. Čísla jsou vložena do první "
     "množiny, ostaní znaky jsou vynechány (interpunkce, mezery, ...). Diakritické znaky české abecedy "
     "jsou převedeny na nediakritické. "},
};

constexpr const char* kAboutLines[] = {
    "Šifry – program pro šifrování a dešifrování textů", "Autor: tým Šifry", "", "", "Verze 1.3", "Srpen 2004",
};

// The texts above are written in UTF-8 and contain only characters of code page 1250.
sifry::Text ToCp1250(const std::string& utf8) { return sifry::Utf8ToCp1250Lossy(utf8); }

}  // namespace

QString AppTitle() { return QStringLiteral("Šifry"); }

sifry::Text HelpText() {
    std::string utf8 = std::string(kHelpIntro) + kAfterIntro;
    const std::size_t count = std::size(kHelpSections);
    for (std::size_t i = 0; i < count; ++i) {
        utf8 += kHelpSections[i].title;
        utf8 += kAfterTitle;
        utf8 += kHelpSections[i].body;
        // Only between sections: the help ends with the last body, without trailing blank lines.
        if (i + 1 < count) utf8 += kAfterBody;
    }
    return ToCp1250(utf8);
}

sifry::Text AboutText() {
    std::string utf8;
    for (std::size_t i = 0; i < std::size(kAboutLines); ++i) {
        // The separator goes before each line but the first, so six lines get five CR LF pairs and
        // none at the end.
        if (i > 0) utf8 += "\r\n";
        utf8 += kAboutLines[i];
    }
    return ToCp1250(utf8);
}

// Goes to the message box without ForDisplay, so its paragraphs are parted by plain LF characters,
// not CR LF.
QString DecodingHelpText() {
    return QStringLiteral(
        "Menu Dešifrování čte zašifrovaný text zpět. Vložte do vstupního panelu text zašifrovaný některou "
        "šifrou z menu Šifry a zvolte v menu Dešifrování položku „Přečíst…“ téže šifry; přečtený text se "
        "objeví ve výstupním panelu. Šifra, která se při šifrování ptala na počet, se na něj ptá i při čtení: "
        "zadejte stejný počet. Když text šifře neodpovídá, program řekne, na kterém řádku a sloupci se čtení "
        "zastavilo, a výstupní panel nechá, jak byl. Rozdělení písmen do množin přečíst nelze, jeho položka "
        "je proto šedá.\n\n"
        "Rozluštit... zkusí přečíst vstupní text všemi šiframi a počty, které dávají smysl, a nabídne čtení, "
        "která se nejvíce podobají českému textu, nejlepší nahoře. Vyberte čtení a stiskněte Použít; "
        "objeví se ve výstupním panelu.");
}

// The wording belongs to the cipher code, which holds it as UTF-8; the length is passed along, so
// no terminating zero is relied on.
QString MorseUnmatched() {
    return QString::fromUtf8(sifry::kMorseUnmatchedMessage.data(),
                             static_cast<qsizetype>(sifry::kMorseUnmatchedMessage.size()));
}

QString SettingsSaved() { return QStringLiteral("Nastavení úspěšně uloženo do souboru \"setup.dat.\""); }

// The file name is spelled out in the text, not taken from kSettingsFileName, so renaming the file
// means editing this message too. A "%1" inside the reason stays as it is, because a single arg()
// call does not rescan what it inserts.
QString SettingsNotSaved(const QString& reason) {
    return QStringLiteral("Nastavení nelze uložit do souboru \"setup.dat\": %1").arg(reason);
}

QString ForDisplay(const sifry::Text& bytes) {
    const sifry::Text lines = sifry::NormalizeLineEnds(bytes);
    QString out;
    // An upper bound: each byte yields at most one QChar, and the CRs are dropped.
    out.reserve(static_cast<qsizetype>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative; the cast keeps them in 128
        // to 255 for the lookup. For example, byte 0x8A becomes U+0160, "Š".
        const auto c = static_cast<unsigned char>(lines[i]);
        if (c == '\r') continue;  // always followed by LF after NormalizeLineEnds
        out += QChar(static_cast<char16_t>(sifry::Cp1250ToUnicode(c)));
    }
    return out;
}

}  // namespace messages
