// Why a file could not be read or written, said in Czech.
#pragma once

#include <string>

namespace sifry {

// The reason for a system error number (errno) in Czech: the common ones
// (not found, no permission, a folder, no space, a read-only file system, a
// file or name too long, a path through a file) in the program's words, the
// rare rest in the system's own text. Lower case, no full stop: it ends a
// sentence such as "Soubor "…" nelze uložit: ...".
std::string FileErrorReason(int errnum);

// The program's own Czech words for a common errno value, or nullptr for the
// rare rest, where a caller may have a better text of its own.
const char* CzechFileErrorText(int errnum);

// "Soubor "PATH" nelze otevřít: REASON" and "Soubor "PATH" nelze uložit: REASON".
std::string OpenFailedMessage(const std::string& path, int errnum);
std::string SaveFailedMessage(const std::string& path, int errnum);

}  // namespace sifry
