// Each cipher that has a way back, on arbitrary text, then its decoder on
// what the cipher wrote into the output panel, as it stands and as a person
// passes it on.
//
// Input layout (FuzzedDataProvider): the cipher, its count, the check box,
// the random seed and the layout come from the input; the rest is the
// input panel's text.
//
// Properties:
// - the decoder reads the panel's text back to what the cipher kept of its
//   input (its filters are not undone): exactly, except where the panel
//   merged a CR and an LF the interleave wrote side by side (then a reading
//   the cipher turns into the same panel text), and the text's own trailing
//   spaces, which a grid shows as blanks (then the text without some of them);
// - the same text laid out as people pass it on reads the same: Morse with
//   the other separators and marks, a grid with the blanks at the ends of
//   its lines and its blank last lines gone, a long line of a cipher that
//   dropped the blanks broken into groups and lines.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/decoders.h"
#include "ciphers/morse.h"
#include "ciphers/padding.h"
#include "ciphers/panel_model.h"
#include "ciphers/text.h"
#include "fuzz_check.h"

namespace {

using sifry::Text;

Text Enciphered(const sifry::CipherCommand& command, std::string_view text, const sifry::CommandParams& params) {
    sifry::PanelModel panel;
    sifry::Deliver(sifry::RunCommand(command, text, params), panel);
    return panel.text();
}

// What the decoder of `name` gives back for the prepared input.
Text Kept(std::string_view name, const Text& prepared, bool skipBlanks) {
    if (name == "morse") {
        Text letters;
        bool open = false;
        for (const char c : prepared) {
            const std::string_view code = sifry::CharToMorse(static_cast<unsigned char>(c));
            if (code.empty()) continue;
            bool matched = false;
            const Text letter = sifry::MorseToChar(code, &matched);
            if (matched) {
                letters += letter;
            } else if (c == '(' || c == ')') {
                letters.push_back(open ? ')' : '(');
                open = !open;
            } else {
                letters.push_back(c);
            }
        }
        return letters;
    }
    if ((name == "shift" || name == "pad") && skipBlanks) return sifry::StripBlanks(prepared);
    return prepared;
}

bool IsGrid(std::string_view name) {
    return name == "columns" || name == "columns-alt" || name == "rows-lr" || name == "rows-rl" || name == "spiral";
}

// How a person writes Morse: what ends a letter, what ends a word, and
// whether the marks are bullets and dashes.
struct MorseHand {
    std::string_view letterEnd;
    std::string_view wordEnd;
    bool bullets;
};

MorseHand ConsumeMorseHand(FuzzedDataProvider& in) {
    static constexpr std::string_view kLetterEnds[] = {" ", "|", "/"};
    static constexpr std::string_view kWordEnds[] = {" / ", "||", "  ", "\r\n", "//"};
    MorseHand hand;
    hand.letterEnd = kLetterEnds[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kLetterEnds) - 1)];
    hand.wordEnd = kWordEnds[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kWordEnds) - 1)];
    hand.bullets = in.ConsumeBool();
    return hand;
}

// The encoder's "/" between letters as the person's letter end, "//"
// between words as the word end; other runs of "/" stay.
Text MorseByHand(std::string_view morse, const MorseHand& hand) {
    Text out;
    std::size_t i = 0;
    while (i < morse.size()) {
        if (morse[i] != '/') {
            const char c = morse[i++];
            out += hand.bullets ? (c == '.' ? '\x95' : '\x96') : c;
            continue;
        }
        std::size_t run = 0;
        while (i + run < morse.size() && morse[i + run] == '/') ++run;
        const bool between = i > 0 && i + run < morse.size();
        if (between && run == 1) {
            out += hand.letterEnd;
        } else if (between && run == 2) {
            out += hand.wordEnd;
        } else {
            out.append(run, '/');
        }
        i += run;
    }
    return out;
}

// A grid's lines without their trailing blanks, without the blank lines at
// the end, with or without a final line end.
Text GridPassedOn(std::string_view panelText, bool finalLineEnd) {
    Text out;
    std::size_t start = 0;
    while (start < panelText.size()) {
        std::size_t end = panelText.find("\r\n", start);
        if (end == std::string_view::npos) end = panelText.size();
        const std::string_view line = panelText.substr(start, end - start);
        out.append(line.substr(0, line.find_last_not_of(' ') + 1)).append("\r\n");
        start = end + 2;
    }
    while (out.ends_with("\r\n\r\n")) out.resize(out.size() - 2);
    if (!finalLineEnd && out.ends_with("\r\n")) out.resize(out.size() - 2);
    return out;
}

// One long line broken into groups of `group` bytes, `gap` between them.
Text InGroups(std::string_view line, std::size_t group, std::string_view gap) {
    Text out;
    for (std::size_t i = 0; i < line.size(); i += group) {
        if (i > 0) out += gap;
        out += line.substr(i, group);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The ciphers of the first sixteen that have a way back; the decoders
    // of the others go through fuzz_decoders.
    static const std::vector<const sifry::CipherCommand*> ciphers = [] {
        std::vector<const sifry::CipherCommand*> found;
        for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
            if (command.decode != nullptr && command.submenu == nullptr) found.push_back(&command);
        }
        return found;
    }();
    const sifry::CipherCommand& command = *ciphers[in.ConsumeIntegralInRange<std::size_t>(0, ciphers.size() - 1)];
    const std::string_view name = command.cliName;
    sifry::LetterRandom random(in.ConsumeIntegral<std::uint64_t>());
    sifry::CommandParams params;
    // A negative shift leaves the alphabet: the way back is modular, the cipher is not.
    params.count = in.ConsumeIntegralInRange<int>(name == "shift" ? 0 : -3, 40);
    params.skipBlanks = in.ConsumeBool();
    params.random = &random;
    const std::size_t group = in.ConsumeIntegralInRange<std::size_t>(2, 12);
    const bool finalLineEnd = in.ConsumeBool();
    const MorseHand hand = ConsumeMorseHand(in);
    const Text input = sifry::NormalizeLineEnds(in.ConsumeRemainingBytesAsString());

    const Text panelText = Enciphered(command, input, params);
    const sifry::Outcome<Text> decoded = command.decode(panelText, params);
    // The interleave gives up, without a place, after its readings run out.
    if (!decoded && name == "interleave" && !decoded.failure().offset) return 0;
    FUZZ_CHECK(decoded.ok());
    const Text kept = Kept(name, sifry::PrepareInput(command, input, params.skipBlanks), params.skipBlanks);
    const Text& value = decoded.value();
    if (value != kept && name == "interleave") {
        // Another reading of merged line ends, or spaces in groups of one
        // length taken for layout.
        sifry::CommandParams keepBlanks = params;
        keepBlanks.skipBlanks = false;
        const Text again = Enciphered(command, value, keepBlanks);
        FUZZ_CHECK(again == panelText || again == sifry::StripBlanks(panelText));
    } else if (value != kept) {
        FUZZ_CHECK(IsGrid(name) && kept.starts_with(value) && kept.find_first_not_of(' ', value.size()) == Text::npos);
    }

    // The same, as a person passes it on.
    Text passedOn;
    if (name == "morse") {
        passedOn = MorseByHand(panelText, hand);
    } else if (IsGrid(name)) {
        passedOn = GridPassedOn(panelText, finalLineEnd);
        // One lost blank line is forgiven, not more (a text that ends in a
        // run of spaces can leave several).
        const auto lines = [](std::string_view text) { return std::count(text.begin(), text.end(), '\n'); };
        if (lines(panelText) > lines(GridPassedOn(panelText, true)) + 1) return 0;
    } else if (name == "pad" && params.skipBlanks && params.count > 0 && panelText.size() > 3 * group) {
        passedOn = InGroups(panelText, group, finalLineEnd ? "\r\n" : " ");
    } else if (name == "interleave" && params.skipBlanks && params.count > 1 && panelText.size() > 3 * group) {
        passedOn = InGroups(panelText, group, " ");
    } else {
        return 0;
    }
    const sifry::Outcome<Text> again = command.decode(passedOn, params);
    FUZZ_CHECK(again.ok());
    if (IsGrid(name) && again.value() != value) {
        // Lines lost at the end can leave a shorter grid that fits too.
        FUZZ_CHECK(GridPassedOn(Enciphered(command, again.value(), params), true) == GridPassedOn(passedOn, true));
    } else {
        FUZZ_CHECK(again.value() == value);
    }
    return 0;
}
