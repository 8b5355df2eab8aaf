/*
 * Walks a text once to write its words as letter groups or read such groups back, leaving the code
 * itself to the caller's function. Encoding collects a word's capitals and hands them to
 * appendWord when the word closes; decoding hands each run of marks to readGroup and stops at the
 * first failure. Both track whether the current line already has a word, which decides the
 * separator.
 */
#include "ciphers/letter_groups.h"

#include <string>

#include "ciphers/quoted.h"

namespace sifry::detail {
namespace {

constexpr std::string_view kGroupSeparators = " \t,;-.|";
constexpr std::string_view kWordBreak = " / ";
constexpr std::string_view kCrLf = "\r\n";

bool Holds(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

}  // namespace

Text EncodeWords(std::string_view folded, const AppendWordGroups& appendWord) {
    Text out;
    out.reserve(folded.size() * 3);
    Text word;
    bool lineHasWord = false;
    // The break goes before a later word, so no line starts or ends with one.
    auto closeWord = [&] {
        if (word.empty()) return;
        if (lineHasWord) out += kWordBreak;
        appendWord(word, out);
        lineHasWord = true;
        word.clear();
    };
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        // Other bytes fall through without closing the word: "A-B" is the one word AB.
        if (IsAsciiUpper(c)) {
            word.push_back(static_cast<char>(c));
        } else if (c == ' ' || c == kTab) {
            closeWord();
        } else if (c == kCr || c == kLf) {
            closeWord();
            out += kCrLf;
            lineHasWord = false;
            if (c == kCr && i + 1 < folded.size() && folded[i + 1] == '\n') ++i;
        }
    }
    closeWord();
    return out;
}

Outcome<Text> DecodeWords(std::string_view text, const GroupReading& reading) {
    Text out;
    out.reserve(text.size() / 2 + 2);
    bool lineHasWord = false;
    bool inWord = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += kCrLf;
            lineHasWord = inWord = false;
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? std::size_t{2} : std::size_t{1};
        } else if (Holds(reading.wordBreaks, c)) {
            inWord = false;
            ++i;
        } else if (Holds(reading.marks, c)) {
            // Marks are tested before separators, so a dot that is a mark starts a group instead
            // of being skipped.
            std::size_t end = i;
            while (end < text.size() && Holds(reading.marks, text[end])) ++end;
            Text letters;
            if (std::optional<Failure> failure = reading.readGroup(text.substr(i, end - i), letters)) {
                // Shifts the group's offset to the whole text; without one, the group's start is
                // reported.
                failure->offset = i + failure->offset.value_or(0);
                return *std::move(failure);
            }
            // Waits for the next word's first group, so repeated or trailing breaks add no extra
            // space.
            if (!inWord && lineHasWord) out.push_back(' ');
            out += letters;
            inWord = lineHasWord = true;
            i = end;
        } else if (Holds(kGroupSeparators, c)) {
            ++i;
        } else {
            return Failure{"Znak " + QuotedCharacter(static_cast<unsigned char>(c)) + " do zápisu této šifry nepatří.",
                           i};
        }
    }
    return out;
}

}  // namespace sifry::detail
