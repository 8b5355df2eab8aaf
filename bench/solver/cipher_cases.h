// The ciphers with a decoder, as the solver's measurements run them: each
// with a random valid count, through the command table into a panel, and
// the text the decoding must give back.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/morse.h"
#include "ciphers/panel_model.h"

namespace sifry_bench {

struct CipherCase {
    const char* cliName;
    int minCount;  // the dialog's range; 0..0 for a cipher without a count
    int maxCount;
    bool checkBox;
};

inline const std::vector<CipherCase>& CipherCases() {
    static const std::vector<CipherCase> cases = {
        {"morse", 0, 0, false},   {"reverse", 0, 0, false},     {"swap", 0, 0, false},       {"shift", 1, 25, true},
        {"pad", 1, 100, true},    {"interleave", 2, 25, true},  {"neighbours", 0, 0, false}, {"numbers", 0, 0, false},
        {"columns", 0, 0, false}, {"columns-alt", 0, 0, false}, {"rows-lr", 0, 0, false},    {"rows-rl", 0, 0, false},
        {"spiral", 0, 0, false},
    };
    return cases;
}

struct Enciphered {
    int count = 0;
    bool skipBlanks = true;
    sifry::Text cipherText;  // the output panel's text
    sifry::Text plain;       // what the decoding gives back: the cipher's filtered input
};

inline Enciphered Encipher(const CipherCase& c, const sifry::Text& input, std::mt19937_64& rng) {
    using namespace sifry;
    const CipherCommand& command = *FindCommandByCliName(c.cliName);
    Enciphered e;
    e.count = c.maxCount > 0
                  ? c.minCount + static_cast<int>(rng() % static_cast<std::uint64_t>(c.maxCount - c.minCount + 1))
                  : 0;
    e.skipBlanks = !c.checkBox || rng() % 4 != 0;  // mostly the dialog's default
    LetterRandom random(rng());
    CommandParams params;
    params.count = e.count;
    params.skipBlanks = e.skipBlanks;
    params.random = &random;
    PanelModel panel;
    Deliver(RunCommand(command, input, params), panel);
    e.cipherText = panel.text();

    const Text filtered = PrepareInput(command, input, e.skipBlanks);
    const std::string name = c.cliName;
    if (name == "morse") {
        // What reading the code back gives: small letters without their
        // marks, blanks and punctuation as they were.
        const Outcome<Text> back = command.decode(e.cipherText, CommandParams{});
        e.plain = back.ok() ? back.value() : Text();
    } else if ((name == "shift" || name == "pad") && e.skipBlanks) {
        e.plain = StripBlanks(filtered);
    } else {
        e.plain = filtered;
    }
    return e;
}

}  // namespace sifry_bench
