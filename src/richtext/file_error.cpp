/*
 * Turns an errno value into the end of a Czech sentence: both message builders go through
 * FileErrorReason, which tries the fixed table first and the system's text second.
 */
#include "richtext/file_error.h"

#include <cerrno>
#include <cstring>

namespace sifry {

// Returned pointers are string literals, so a caller may keep them and must not free them.
const char* CzechFileErrorText(int errnum) {
    switch (errnum) {
        case ENOENT:
            return "soubor nebo složka neexistuje";
        case EACCES:
            return "chybí oprávnění";
        case EPERM:
            return "operace není povolena";
        case EISDIR:
            return "je to složka, ne soubor";
        case ENOTDIR:
            return "část cesty není složka";
        case ENOSPC:
            return "na disku není dost místa";
        case EDQUOT:
            return "je vyčerpána disková kvóta";
        case EROFS:
            return "systém souborů je jen pro čtení";
        case EFBIG:
            return "soubor je příliš velký";
        case ENAMETOOLONG:
            return "název je příliš dlouhý";
        default:
            return nullptr;
    }
}

// Returning std::string copies strerror's text before a later strerror call can overwrite its
// buffer.
std::string FileErrorReason(int errnum) {
    const char* czech = CzechFileErrorText(errnum);
    return czech != nullptr ? czech : std::strerror(errnum);
}

// For "a.rtf" and ENOENT: Soubor "a.rtf" nelze otevřít: soubor nebo složka neexistuje.
std::string OpenFailedMessage(const std::string& path, int errnum) {
    return "Soubor \"" + path + "\" nelze otevřít: " + FileErrorReason(errnum);
}

std::string SaveFailedMessage(const std::string& path, int errnum) {
    return "Soubor \"" + path + "\" nelze uložit: " + FileErrorReason(errnum);
}

}  // namespace sifry
