// Every cipher command on arbitrary text with counts from the whole int
// range, through the command table as the window and the CLI run them.
//
// Input layout (FuzzedDataProvider): the command, the count's kind and value,
// the check box and the random seed come from the input; the rest is the
// input panel's text.
//
// Properties, on the prepared text P (the input up to its first NUL through
// the command's filters), L = |P|, n = GridSide(L):
// - reversal and pair swap are their own inverse;
// - padding gives every kept character followed by min(count,100) letters
//   (none for count <= 0), so the length is at most (1+min(n,100))*L, and the
//   step removal with the same count gives the kept text back;
// - interleave and the column transpositions permute P; the row
//   transpositions give n rows of at most n characters holding P's
//   characters plus padding spaces; the spiral gives n+1 rows of n+1;
// - letter sets: 2*min(count,26)+1 lines for a positive count, one otherwise;
// - delivery: RawBytes is the pieces as written, and the panel holds no NUL
//   and only CR LF line ends.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/grid.h"
#include "ciphers/padding.h"
#include "ciphers/panel_model.h"
#include "ciphers/reorder.h"
#include "ciphers/text.h"
#include "fuzz_check.h"

namespace {

using sifry::Text;

int ConsumeCount(FuzzedDataProvider& in) {
    static constexpr int kEdges[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 2, 25, 26, 27, 99, 100, 101, INT_MAX - 1, INT_MAX};
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return kEdges[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kEdges) - 1)];
        case 1:
            return in.ConsumeIntegralInRange<int>(-1000, 1000);
        default:
            return in.ConsumeIntegral<int>();
    }
}

Text Sorted(std::string_view s) {
    Text t(s);
    std::sort(t.begin(), t.end());
    return t;
}

Text Joined(const std::vector<Text>& pieces) {
    Text all;
    for (const Text& piece : pieces) all += piece;
    return all;
}

Text WithoutSpaces(std::string_view s) {
    Text t;
    for (const char c : s)
        if (c != ' ') t.push_back(c);
    return t;
}

std::size_t PadLetters(int count) { return count <= 0 ? 0 : static_cast<std::size_t>(std::min(count, 100)); }

void CheckPanel(const sifry::CommandOutput& output) {
    sifry::PanelModel panel;
    sifry::Deliver(output, panel);
    const Text& text = panel.text();
    FUZZ_CHECK(text.find('\0') == Text::npos);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
        if (text[i] == '\n') FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
    }
    if (output.delivery == sifry::Delivery::Append && output.pieces.size() == 1) {
        FUZZ_CHECK(text == sifry::NormalizeLineEnds(output.pieces[0]));
    }

    Text expectedRaw;
    for (const Text& piece : output.pieces) {
        expectedRaw += piece;
        if (output.delivery == sifry::Delivery::LinesAdd) expectedRaw += "\r\n";
    }
    FUZZ_CHECK(sifry::RawBytes(output) == expectedRaw);
}

void CheckOutput(std::string_view id, const Text& prepared, int count, bool skipBlanks, std::uint64_t seed,
                 const std::vector<Text>& pieces) {
    const std::size_t length = prepared.size();
    const std::size_t side = sifry::GridSide(length);
    FUZZ_CHECK(side * side >= length);
    FUZZ_CHECK(side == 0 || (side - 1) * (side - 1) < length);

    if (id == "reverse") {
        FUZZ_CHECK(pieces.size() == 1);
        FUZZ_CHECK(sifry::ReverseText(pieces[0]) == prepared);
    } else if (id == "swap") {
        FUZZ_CHECK(pieces.size() == 1);
        FUZZ_CHECK(sifry::SwapPairs(pieces[0]) == prepared);
    } else if (id == "pad") {
        FUZZ_CHECK(pieces.size() == 1);
        const Text& out = pieces[0];
        const std::size_t group = PadLetters(count);
        Text kept;
        for (const char c : prepared)
            if (!skipBlanks || !sifry::IsBlank(static_cast<unsigned char>(c))) kept.push_back(c);
        FUZZ_CHECK(out.size() == kept.size() * (group + 1));
        FUZZ_CHECK(out.size() <= (1 + std::min<std::size_t>(group, 100)) * length);
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (i % (group + 1) != 0) FUZZ_CHECK(out[i] >= 'a' && out[i] <= 'z');
        }
        FUZZ_CHECK(sifry::SkipCharacters(out, static_cast<int>(group)) == kept);
        // The same seed gives the same letters.
        sifry::LetterRandom again(seed);
        FUZZ_CHECK(sifry::PadRandomLetters(prepared, count, skipBlanks, again) == out);
    } else if (id == "interleave") {
        FUZZ_CHECK(pieces.size() == 1);
        FUZZ_CHECK(Sorted(pieces[0]) == Sorted(prepared));
        if (count <= 1 || static_cast<std::size_t>(count) >= length) FUZZ_CHECK(pieces[0] == prepared);
    } else if (id == "skip") {
        FUZZ_CHECK(pieces.size() == 1);
        const std::size_t step = static_cast<std::size_t>(std::max(count, 0)) + 1;
        FUZZ_CHECK(pieces[0].size() == (length == 0 ? 0 : (length - 1) / step + 1));
    } else if (id == "columns" || id == "columns-alt") {
        FUZZ_CHECK(pieces.size() == side);
        for (const Text& row : pieces) FUZZ_CHECK(row.size() <= side);
        FUZZ_CHECK(Sorted(Joined(pieces)) == Sorted(prepared));
    } else if (id == "rows-lr" || id == "rows-rl") {
        FUZZ_CHECK(pieces.size() == side);
        for (const Text& row : pieces) FUZZ_CHECK(row.size() <= side);
        FUZZ_CHECK(Joined(pieces).size() >= length);
        FUZZ_CHECK(Sorted(WithoutSpaces(Joined(pieces))) == Sorted(WithoutSpaces(prepared)));
    } else if (id == "spiral") {
        FUZZ_CHECK(pieces.size() == (length == 0 ? 0 : side + 1));
        for (const Text& row : pieces) {
            FUZZ_CHECK(row.size() == side + 3);
            FUZZ_CHECK(row.compare(side + 1, 2, "\r\n") == 0);
        }
        {
            Text cells;
            for (const Text& row : pieces) cells += row.substr(0, side + 1);
            FUZZ_CHECK(Sorted(WithoutSpaces(cells)) == Sorted(WithoutSpaces(prepared)));
        }
    } else if (id == "sets") {
        const std::size_t sets = count <= 0 ? 0 : static_cast<std::size_t>(std::min(count, 26));
        FUZZ_CHECK(pieces.size() == 2 * sets + 1);
        if (sets > 0) {
            std::size_t inSets = 0;
            for (std::size_t k = 1; k < pieces.size(); k += 2) inSets += pieces[k].size() - 2;
            std::size_t lettersAndDigits = 0;
            for (const char c : prepared) {
                const auto b = static_cast<unsigned char>(c);
                if (sifry::IsAsciiUpper(b) || sifry::IsDigit(b)) ++lettersAndDigits;
            }
            FUZZ_CHECK(inSets == lettersAndDigits);
        }
    } else if (id == "morse") {
        FUZZ_CHECK(pieces.size() == 1);
        for (const char c : pieces[0]) FUZZ_CHECK(c == '.' || c == '-' || c == '/');
    } else if (id == "shift") {
        FUZZ_CHECK(pieces.size() == 1);
        std::size_t kept = 0;
        for (const char c : prepared)
            if (!skipBlanks || !sifry::IsBlank(static_cast<unsigned char>(c))) ++kept;
        FUZZ_CHECK(pieces[0].size() == kept);
    } else if (id == "neighbours") {
        FUZZ_CHECK(pieces.size() == 1);
        std::size_t letters = 0;
        for (const char c : prepared) letters += sifry::IsAsciiUpper(static_cast<unsigned char>(c)) ? 1 : 0;
        FUZZ_CHECK(pieces[0].size() == length + letters);
    } else if (id == "unmorse" || id == "numbers") {
        FUZZ_CHECK(pieces.size() == 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto& commands = sifry::CipherCommands();
    const sifry::CipherCommand& command = commands[in.ConsumeIntegralInRange<std::size_t>(0, commands.size() - 1)];
    const int count = ConsumeCount(in);
    const bool skipBlanks = in.ConsumeBool();
    const auto seed = in.ConsumeIntegral<std::uint64_t>();
    const std::string input = in.ConsumeRemainingBytesAsString();

    sifry::LetterRandom random(seed);
    std::size_t unmatched = 0;
    sifry::CommandParams params;
    params.count = count;
    params.skipBlanks = skipBlanks;
    params.random = &random;
    params.onUnmatched = [&unmatched](std::string_view) { ++unmatched; };

    const sifry::CommandOutput output = sifry::RunCommand(command, input, params);
    FUZZ_CHECK(output.delivery == command.delivery);
    const Text prepared = sifry::PrepareInput(command, sifry::UpToNul(input), skipBlanks);
    CheckOutput(command.cliName, prepared, count, skipBlanks, seed, output.pieces);
    CheckPanel(output);
    return 0;
}
