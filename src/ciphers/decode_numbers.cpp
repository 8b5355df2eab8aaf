// Decoder of "Nahrazení písmen za čísla v abecedě": the numbers as the cipher
// writes them ("8,1,10,15,10, ") and as people write them by hand.
#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ciphers/decode_layout.h"
#include "ciphers/decoders.h"

namespace sifry {
namespace {

constexpr int kAlphabet = 26;

unsigned char At(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The end of the digits from `i`.
std::size_t DigitsEnd(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(At(text, i))) ++i;
    return i;
}

// A letter that stands for a digit: A..J (small and Czech letters folded).
std::optional<int> DigitLetter(unsigned char c) {
    const unsigned char folded = FoldCzechChar(c);
    if (folded >= 'A' && folded <= 'J') return folded - 'A';
    return std::nullopt;
}

// The letter for the digits text[begin, end), leading zeros allowed, or why not.
Outcome<Text> LetterOfNumber(std::string_view text, std::size_t begin, std::size_t end) {
    std::size_t first = begin;
    while (first + 1 < end && text[first] == '0') ++first;
    int value = 0;
    for (std::size_t i = first; i < end && value <= kAlphabet; ++i) value = value * 10 + (At(text, i) - '0');
    if (value < 1 || value > kAlphabet) {
        const std::string digits(text.substr(begin, std::min<std::size_t>(end - begin, 6)));
        return Failure{"Číslo „" + digits + "“ není pořadí písmene v abecedě (1 až 26).", begin};
    }
    return Text(1, static_cast<char>('A' + value - 1));
}

bool IsSeparator(unsigned char c) {
    return c == ',' || c == '-' || c == '/' || c == ' ' || c == kTab || c == kCr || c == kLf;
}

// The cipher's own form: every letter a number and every digit a letter
// A..J, each closed by a comma; everything else stays. A comma before a
// blank or the end may be missing.
Outcome<Text> DecodeClosedByCommas(std::string_view text) {
    Text out;
    out.reserve(text.size() / 2 + 1);
    auto closed = [&](std::size_t end) {
        return end >= text.size() || text[end] == ',' || IsBlank(At(text, end)) || At(text, end) == kTab;
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = At(text, i);
        std::size_t end = i;
        std::optional<Text> piece;
        if (IsDigit(c)) {
            end = DigitsEnd(text, i);
            Outcome<Text> letter = LetterOfNumber(text, i, end);
            if (!letter) return letter.failure();
            if (!closed(end)) {
                return Failure{
                    "Za číslem „" + std::string(text.substr(i, std::min<std::size_t>(end - i, 6))) + "“ chybí čárka.",
                    end};
            }
            piece = std::move(letter).value();
        } else if (const std::optional<int> digit = DigitLetter(c); digit && closed(i + 1)) {
            end = i + 1;
            piece = Text(1, static_cast<char>('0' + *digit));
        } else if (digit && i + 1 < text.size() && text[i + 1] != ',') {
            return Failure{"Za písmenem " + detail::QuotedByte(c) + " chybí čárka.", i + 1};
        }
        if (!piece) {
            out.push_back(text[i++]);
            continue;
        }
        out += *piece;
        i = end < text.size() && text[end] == ',' ? end + 1 : end;
    }
    return out;
}

// Numbers joined by a separator people choose (", ", "-", "/", a space, ...):
// the one that stands most often between two numbers ends a letter; any
// other run of separators between two numbers ends a word (a space), or
// the line, when it holds line ends. Everything else stays.
Outcome<Text> DecodeJoined(std::string_view text) {
    struct Piece {
        std::size_t begin, end;
        bool number;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = At(text, i);
        std::size_t end = i + 1;
        if (IsDigit(c)) {
            end = DigitsEnd(text, i);
        } else if (IsSeparator(c)) {
            while (end < text.size() && IsSeparator(At(text, end))) ++end;
        }
        pieces.push_back({i, end, IsDigit(c)});
        i = end;
    }
    auto between = [&](std::size_t k) {
        return k > 0 && k + 1 < pieces.size() && pieces[k - 1].number && pieces[k + 1].number && !pieces[k].number;
    };
    // The letter separator: the most frequent run between two numbers.
    std::map<std::string_view, std::size_t> runs;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (between(k)) ++runs[text.substr(pieces[k].begin, pieces[k].end - pieces[k].begin)];
    }
    std::string_view letterEnd;
    std::size_t most = 0;
    for (const auto& [run, count] : runs) {
        if (count > most && run.find_first_of("\r\n") == std::string_view::npos) {
            letterEnd = run;
            most = count;
        }
    }
    Text out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        std::string_view run = text.substr(p.begin, p.end - p.begin);
        if (p.number) {
            Outcome<Text> letter = LetterOfNumber(text, p.begin, p.end);
            if (!letter) return letter.failure();
            out += letter.value();
        } else if (between(k)) {
            if (run.find_first_of("\r\n") != std::string_view::npos) {
                for (std::size_t i = 0; i < run.size(); i += detail::LineEndLength(run, i)) {
                    if (detail::IsLineEndByte(static_cast<unsigned char>(run[i]))) out += "\r\n";
                }
            } else if (run != letterEnd) {
                out.push_back(' ');
            }
        } else {
            // After the last number of a line, its letter's separator goes.
            if (k > 0 && pieces[k - 1].number && !letterEnd.empty() && run.starts_with(letterEnd)) {
                run.remove_prefix(letterEnd.size());
            }
            out += run;
        }
    }
    return out;
}

}  // namespace

Outcome<Text> DecodeNumbers(std::string_view text) {
    // The cipher closes every letter with a comma, so its text has a comma
    // right after its last number (or digit letter), or one before something
    // other than a blank; a text of numbers joined by ", " has neither.
    bool commaAfterNumber = false;
    bool cipherForm = false;
    bool lastNumberClosed = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsDigit(At(text, i)) && !DigitLetter(At(text, i))) continue;
        const std::size_t end = IsDigit(At(text, i)) ? DigitsEnd(text, i) : i + 1;
        const bool number = IsDigit(At(text, i));
        const bool comma = end < text.size() && text[end] == ',';
        if (number || comma) lastNumberClosed = comma;
        if (comma) {
            commaAfterNumber = true;
            if (end + 1 < text.size() && !IsBlank(At(text, end + 1)) && At(text, end + 1) != kTab) cipherForm = true;
        }
        i = end - 1;
    }
    if (commaAfterNumber && (cipherForm || lastNumberClosed)) return DecodeClosedByCommas(text);
    return DecodeJoined(text);
}

}  // namespace sifry
