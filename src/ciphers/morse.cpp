#include "ciphers/morse.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ciphers/byte_table.h"
#include "ciphers/text.h"

namespace sifry {
namespace {

// The decoder's group buffer holds at most this many marks.
constexpr std::size_t kMaxMarks = 10;

struct Encoding {
    const char* chars;  // the bytes that share the code
    const char* code;
};

// Letters list their small and capital ASCII form and the Czech letters that
// fold to them (bytes of code page 1250).
constexpr Encoding kEncodings[] = {
    {"Aa\xC1\xE1", ".-/"},
    {"Bb", "-.../"},
    {"Cc\xC8\xE8", "-.-./"},
    {"Dd\xCF\xEF", "-../"},
    {"Ee\xC9\xE9\xCC\xEC", "./"},
    {"Ff", "..-./"},
    {"Gg", "--./"},
    {"Hh", "..../"},
    {"Ii\xCD\xED", "../"},
    {"Jj", ".---/"},
    {"Kk", "-.-/"},
    {"Ll", ".-../"},
    {"Mm", "--/"},
    {"Nn\xD2\xF2", "-./"},
    {"Oo\xD3\xF3", "---/"},
    {"Pp", ".--./"},
    {"Qq", "--.-/"},
    {"Rr\xD8\xF8", ".-./"},
    {"Ss\x8A\x9A", ".../"},
    {"Tt\x8D\x9D", "-/"},
    {"Uu\xDA\xFA\xD9\xF9", "..-/"},
    {"Vv", "...-/"},
    {"Ww", ".--/"},
    {"Xx", "-..-/"},
    {"Yy\xDD\xFD", "-.--/"},
    {"Zz\x8E\x9E", "--../"},
    {"1", ".----/"},
    {"2", "..---/"},
    {"3", "...--/"},
    {"4", "....-/"},
    {"5", "...../"},
    {"6", "-..../"},
    {"7", "--.../"},
    {"8", "---../"},
    {"9", "----./"},
    {"0", "-----/"},
    {"!", "--..-/"},
    {"\"", ".-..-./"},
    {"()", "-.--.-/"},
    {",", "--..--/"},
    {"-", "-....-/"},
    {".", "....../"},
    {"/", "-..-./"},
    {":", "---.../"},
    {"=", "-...-/"},
    {"?", "..--../"},
    {"\r ", "/"},
};

constexpr std::array<std::string_view, 256> MakeEncodeTable() {
    std::array<std::string_view, 256> table{};
    for (const auto& e : kEncodings) {
        for (const char* p = e.chars; *p != '\0'; ++p) {
            table[static_cast<unsigned char>(*p)] = e.code;
        }
    }
    return table;
}

constexpr std::array<std::string_view, 256> kEncode = MakeEncodeTable();

// Every code again in a fixed 8-byte slot, so that the encoder writes each
// one with a single 8-byte copy and then advances by its length.
struct Slot {
    char bytes[8];
    std::uint8_t length;
};

constexpr std::array<Slot, 256> MakeEncodeSlots() {
    std::array<Slot, 256> slots{};
    for (const auto& e : kEncodings) {
        for (const char* p = e.chars; *p != '\0'; ++p) {
            Slot& slot = slots[static_cast<unsigned char>(*p)];
            std::uint8_t length = 0;
            for (; e.code[length] != '\0'; ++length) {
                slot.bytes[length] = e.code[length];
            }
            slot.length = length;
        }
    }
    return slots;
}

constexpr std::array<Slot, 256> kEncodeSlots = MakeEncodeSlots();

constexpr detail::LengthTable MakeCodeLengths() {
    detail::LengthTable lengths{};
    for (std::size_t c = 0; c < lengths.size(); ++c) {
        lengths[c] = kEncodeSlots[c].length;
    }
    return lengths;
}

constexpr detail::LengthTable kCodeLengths = MakeCodeLengths();

struct Decoding {
    const char* code;  // the looked-up text, marks and "/"
    const char* text;
};

constexpr Decoding kDecodings[] = {
    {".-/", "a"},    {"-.../", "b"},  {"-.-./", "c"},  {"-../", "d"},   {"./", "e"},     {"..-./", "f"},
    {"--./", "g"},   {"..../", "h"},  {"----/", "ch"}, {"../", "i"},    {".---/", "j"},  {"-.-/", "k"},
    {".-../", "l"},  {"--/", "m"},    {"-./", "n"},    {"---/", "o"},   {".--./", "p"},  {"--.-/", "q"},
    {".-./", "r"},   {".../", "s"},   {"-/", "t"},     {"..-/", "u"},   {"...-/", "v"},  {".--/", "w"},
    {"-..-/", "x"},  {"-.--/", "y"},  {"--../", "z"},  {".----/", "1"}, {"..---/", "2"}, {"...--/", "3"},
    {"....-/", "4"}, {"...../", "5"}, {"-..../", "6"}, {"--.../", "7"}, {"---../", "8"}, {"----./", "9"},
    {"-----/", "0"}, {"/", " "},
};

// A group of marks as one number: a leading 1 bit, then one bit per mark
// (1 for a dash). With the cap of 10 marks a group is below 2^11.
constexpr unsigned kGroupStart = 1;
constexpr unsigned kGroupLimit = 1u << (kMaxMarks + 1);
constexpr unsigned kGroupFull = 1u << kMaxMarks;  // a group at or above this holds 10 marks

constexpr unsigned AddMark(unsigned group, char mark) { return (group << 1) | (mark == '-' ? 1u : 0u); }

// What a terminator writes for a group: one or two bytes, or nothing found.
struct Decoded {
    char bytes[2];
    std::uint8_t length;  // 0: unmatched
};

constexpr std::array<Decoded, kGroupLimit> MakeDecodeTable() {
    std::array<Decoded, kGroupLimit> table{};
    for (const auto& d : kDecodings) {
        unsigned group = kGroupStart;
        for (const char* p = d.code; *p != '/'; ++p) {
            group = AddMark(group, *p);
        }
        std::uint8_t length = 0;
        for (; d.text[length] != '\0'; ++length) {
            table[group].bytes[length] = d.text[length];
        }
        table[group].length = length;
    }
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

constexpr bool IsMark(unsigned char c) { return c == '.' || c == '-'; }

// For every byte: 0 for ".", 1 for "-", 2 for a terminator.
constexpr std::array<std::uint8_t, 256> MakeByteKinds() {
    std::array<std::uint8_t, 256> kinds{};
    for (std::size_t c = 0; c < kinds.size(); ++c) {
        kinds[c] = c == '.' ? 0 : c == '-' ? 1 : 2;
    }
    return kinds;
}

constexpr auto kByteKinds = MakeByteKinds();

// The looked-up text of a group: its marks followed by "/".
std::string_view LookedUpText(unsigned group, char (&buffer)[kMaxMarks + 1]) {
    const auto marks = static_cast<std::size_t>(std::bit_width(group) - 1);
    for (std::size_t i = marks; i > 0; --i) {
        buffer[i - 1] = (group & 1u) ? '-' : '.';
        group >>= 1;
    }
    buffer[marks] = '/';
    return {buffer, marks + 1};
}

}  // namespace

std::string_view CharToMorse(unsigned char c) { return kEncode[c]; }

Text MorseToChar(std::string_view lookedUp, bool* matched) {
    const Decoded* decoded = nullptr;
    if (!lookedUp.empty() && lookedUp.back() == '/' && lookedUp.size() <= kMaxMarks + 1) {
        unsigned group = kGroupStart;
        bool onlyMarks = true;
        for (std::size_t i = 0; i + 1 < lookedUp.size(); ++i) {
            onlyMarks = onlyMarks && IsMark(static_cast<unsigned char>(lookedUp[i]));
            group = AddMark(group, lookedUp[i]);
        }
        if (onlyMarks && kDecode[group].length != 0) {
            decoded = &kDecode[group];
        }
    }
    if (matched) {
        *matched = decoded != nullptr;
    }
    return decoded ? Text(decoded->bytes, decoded->length) : Text(lookedUp);
}

Text LatinToMorse(std::string_view text) {
    const std::size_t size = detail::SumLengths(text, kCodeLengths);
    constexpr std::size_t kLongestCode = 7;
    return detail::BuildInChunks<kLongestCode, sizeof(Slot::bytes)>(
        text, size, [](const unsigned char* in, std::size_t n, unsigned char* out) {
            unsigned char* const begin = out;
            for (std::size_t i = 0; i < n; ++i) {
                const Slot& slot = kEncodeSlots[in[i]];
                std::memcpy(out, slot.bytes, sizeof slot.bytes);
                out += slot.length;
            }
            return static_cast<std::size_t>(out - begin);
        });
}

Text MorseToLatin(std::string_view text, const UnmatchedGroupHandler& onUnmatched) {
    // A terminator writes at most as many bytes as its group took from the
    // input (marks and terminator), so the input length bounds the result.
    // A group can reach back into the previous chunk by up to 10 marks; the
    // slack also lets every step store two bytes unconditionally.
    constexpr std::size_t kSlack = kMaxMarks + 2;
    unsigned group = kGroupStart;
    Text latin = detail::BuildInChunks<1, kSlack>(
        text, text.size(), [&](const unsigned char* in, std::size_t n, unsigned char* out) {
            unsigned char* const begin = out;
            for (std::size_t i = 0; i < n; ++i) {
                const unsigned kind = kByteKinds[in[i]];
                const bool terminator = kind == 2;
                // Written at every byte, kept only at a terminator: no branch to mispredict.
                const Decoded& decoded = kDecode[group];
                std::memcpy(out, decoded.bytes, sizeof decoded.bytes);
                if (terminator && decoded.length == 0) [[unlikely]] {
                    char buffer[kMaxMarks + 1];
                    const std::string_view lookedUp = LookedUpText(group, buffer);
                    if (onUnmatched) {
                        onUnmatched(lookedUp);
                    }
                    std::memcpy(out, lookedUp.data(), lookedUp.size());
                    out += lookedUp.size();
                    group = kGroupStart;
                    continue;
                }
                out += terminator ? decoded.length : 0;
                // A mark beyond the tenth is dropped.
                const unsigned grown = group < kGroupFull ? (group << 1) | (kind & 1u) : group;
                group = terminator ? kGroupStart : grown;
            }
            return static_cast<std::size_t>(out - begin);
        });
    // Marks after the last terminator are a group as well, read as if one followed.
    if (group != kGroupStart) {
        bool matched = true;
        char buffer[kMaxMarks + 1];
        const std::string_view lookedUp = LookedUpText(group, buffer);
        const Text piece = MorseToChar(lookedUp, &matched);
        if (!matched && onUnmatched) onUnmatched(lookedUp);
        latin += piece;
    }
    return latin;
}

}  // namespace sifry
