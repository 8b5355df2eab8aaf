// Deterministic big inputs for the window benchmark, as code-page-1250 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "ciphers/cp1250.h"
#include "ciphers/morse.h"
#include "ciphers/text.h"

namespace benchtext {

// Czech prose: sentences of 5 to 14 words, each sentence on a line of its
// own (CR LF) or, for the single-line variant, all joined by blanks.
inline sifry::Text Prose(std::size_t size, bool lineBreaks) {
    static const char* const words[] = {
        "příliš", "žluťoučký", "kůň",     "úpěl",  "ďábelské", "ódy",   "a",    "ten",   "byl",   "velmi", "rád",
        "že",     "se",        "mu",      "to",    "povedlo",  "když",  "šel",  "domů",  "přes",  "les",   "potkal",
        "tam",    "starého",   "hajného", "který", "řekl",     "večer", "bude", "pršet", "Šifry", "ČR",    "2024",
    };
    std::vector<sifry::Text> cp;
    for (const char* w : words) cp.push_back(sifry::Utf8ToCp1250Lossy(w));
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    sifry::Text text;
    text.reserve(size + 64);
    while (text.size() < size) {
        const int count = 5 + int(next() % 10);
        for (int i = 0; i < count; ++i) {
            if (i) text += ' ';
            text += cp[next() % cp.size()];
        }
        text += '.';
        text += lineBreaks ? "\r\n" : " ";
    }
    text.resize(size);
    return text;
}

// Morse code of `text`, cut after a letter separator to at most `size` bytes.
inline sifry::Text MorseOf(const sifry::Text& text, std::size_t size) {
    sifry::Text morse = sifry::LatinToMorse(text.substr(0, size / 2));
    if (morse.size() > size) morse.resize(size);
    const std::size_t slash = morse.rfind('/');
    if (slash != sifry::Text::npos) morse.resize(slash + 1);
    return morse;
}

inline QString ToQString(const sifry::Text& bytes) {
    QString s;
    s.reserve(qsizetype(bytes.size()));
    for (const char b : bytes) s += QChar(char16_t(sifry::Cp1250ToUnicode(static_cast<unsigned char>(b))));
    return s;
}

}  // namespace benchtext
