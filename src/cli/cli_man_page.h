// sifry-cli's manual page made whole from the command table at build time:
// the hand-written page keeps its own words for every command it describes,
// and a command of the table it does not describe yet gets a short entry of
// its own, so a new row never leaves the installed page behind.
#pragma once

#include <string>
#include <string_view>

namespace sifry::cli {

// Where the page takes the entries it lacks: a roff comment line at the end
// of each list, in the section that holds it.
inline constexpr std::string_view kMoreCiphersMark = ".\\\" (here: the table's ciphers this page does not describe)";
inline constexpr std::string_view kMoreToolsMark = ".\\\" (here: the table's panel tools this page does not describe)";
inline constexpr std::string_view kMoreDecodersMark = ".\\\" (here: the table's decoders this page does not describe)";

// The page with an entry, in table order, for each cipher, panel tool and
// decoder of the table that none of its .TP items names. A page without the
// marks is returned as it is.
std::string CompleteManPage(std::string_view page);

}  // namespace sifry::cli
