// Decoder of "Latin -> Morse": reads the code as the encoder writes it and as
// people write it by hand.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ciphers/decode_layout.h"
#include "ciphers/decoders.h"

namespace sifry {
namespace {

enum class MorseByte : std::uint8_t {
    Other,
    Dot,      // . • ·
    Dash,     // - – — _
    Hard,     // "/" or "|": ends a letter; two of them end a word
    Soft,     // space, TAB, no-break space: ends a letter; two end a word
    LineEnd,  // CR or LF: ends a word
};

constexpr void SetKind(std::array<MorseByte, 256>& kinds, std::string_view bytes, MorseByte kind) {
    for (const char c : bytes) kinds[static_cast<unsigned char>(c)] = kind;
}

constexpr std::array<MorseByte, 256> MakeMorseBytes() {
    std::array<MorseByte, 256> kinds{};
    SetKind(kinds, ".\x95\xB7", MorseByte::Dot);
    SetKind(kinds, "-\x96\x97_", MorseByte::Dash);
    SetKind(kinds, "/|", MorseByte::Hard);
    SetKind(kinds, " \t\xA0", MorseByte::Soft);
    SetKind(kinds, "\r\n", MorseByte::LineEnd);
    return kinds;
}

constexpr auto kMorseBytes = MakeMorseBytes();

// The codes "Latin -> Morse" writes that "Morse -> Latin" has no row for.
struct Punctuation {
    std::string_view code;
    char text;
};
constexpr Punctuation kPunctuation[] = {
    {"--..-/", '!'}, {".-..-./", '"'}, {"--..--/", ','}, {"-....-/", '-'}, {"....../", '.'},
    {"-..-./", '/'}, {"---.../", ':'}, {"-...-/", '='},  {"..--../", '?'},
};
// Both parentheses share one code: the first opens, the next closes.
constexpr std::string_view kParenthesisCode = "-.--.-/";

// The separators between two letters (or at either end of the text).
struct Gap {
    std::size_t hard = 0;
    std::size_t soft = 0;
    std::size_t softBeforeHard = 0;
    std::size_t softAfterHard = 0;
    bool lineEnd = false;

    void Add(MorseByte kind) {
        if (kind == MorseByte::Hard) {
            ++hard;
            softAfterHard = 0;
        } else if (kind == MorseByte::Soft) {
            ++soft;
            (hard == 0 ? softBeforeHard : softAfterHard) += 1;
        } else {
            lineEnd = true;
        }
    }

    // Spaces the gap stands for between two letters: the encoder's "//" is
    // one ("///" two); " / ", "||", two blanks and a line end are one.
    std::size_t SpacesBetween() const {
        std::size_t spaces = hard >= 2 ? hard - 1 : 0;
        const bool wordGap =
            (hard == 1 && softBeforeHard > 0 && softAfterHard > 0) || (hard == 0 && soft >= 2) || lineEnd;
        return spaces == 0 && wordGap ? 1 : spaces;
    }
    // Before the first letter, each "/" is a space the encoder wrote; after
    // the last one, the first "/" only ends the letter.
    std::size_t SpacesBefore() const { return hard; }
    std::size_t SpacesAfter() const { return hard >= 1 ? hard - 1 : 0; }
};

class MorseReader {
public:
    MorseReader(std::size_t size, const UnmatchedGroupHandler& onUnmatched) : onUnmatched_(onUnmatched) {
        out_.reserve(size + 1);
    }

    void Mark(char mark) {
        if (inGap_) {
            out_.append(lettersRead_ ? gap_.SpacesBetween() : gap_.SpacesBefore(), ' ');
            gap_ = Gap{};
            inGap_ = false;
        }
        group_.push_back(mark);
    }

    void Separator(MorseByte kind) {
        EndLetter();
        inGap_ = true;
        gap_.Add(kind);
    }

    Text Finish() && {
        EndLetter();
        if (inGap_) out_.append(lettersRead_ ? gap_.SpacesAfter() : gap_.SpacesBefore(), ' ');
        return std::move(out_);
    }

private:
    void EndLetter() {
        if (group_.empty()) return;
        group_.push_back('/');
        bool matched = false;
        const Text letter = MorseToChar(group_, &matched);
        if (matched) {
            out_ += letter;
        } else if (group_ == kParenthesisCode) {
            out_.push_back(openParentheses_ ? ')' : '(');
            openParentheses_ = !openParentheses_;
        } else if (const Punctuation* p = FindPunctuation(group_)) {
            out_.push_back(p->text);
        } else {
            if (onUnmatched_) onUnmatched_(group_);
            out_ += group_;
        }
        group_.clear();
        lettersRead_ = true;
    }

    static const Punctuation* FindPunctuation(std::string_view code) {
        for (const Punctuation& p : kPunctuation) {
            if (p.code == code) return &p;
        }
        return nullptr;
    }

    const UnmatchedGroupHandler& onUnmatched_;
    Text out_;
    std::string group_;
    Gap gap_;
    bool inGap_ = false;
    bool lettersRead_ = false;
    bool openParentheses_ = false;
};

}  // namespace

Outcome<Text> DecodeMorse(std::string_view text, const UnmatchedGroupHandler& onUnmatched) {
    MorseReader reader(text.size(), onUnmatched);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (kMorseBytes[c]) {
            case MorseByte::Dot:
                reader.Mark('.');
                break;
            case MorseByte::Dash:
                reader.Mark('-');
                break;
            case MorseByte::Other:
                return Failure{"Znak " + detail::QuotedByte(c) + " do morseovky nepatří.", i};
            case MorseByte::LineEnd:
                reader.Separator(MorseByte::LineEnd);
                i += detail::LineEndLength(text, i) - 1;
                break;
            default:
                reader.Separator(kMorseBytes[c]);
                break;
        }
    }
    return std::move(reader).Finish();
}

}  // namespace sifry
