// Throughput of every transformation next to a plain memcpy of the same size.
// Each input is mixed Czech prose with CR LF line breaks, prepared with the
// command's own filters and cut to exactly the benchmarked size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ciphers/commands.h"
#include "ciphers/cp1250.h"
#include "ciphers/decoders.h"
#include "ciphers/grid.h"
#include "ciphers/intervals.h"
#include "ciphers/morse.h"
#include "ciphers/padding.h"
#include "ciphers/panel_model.h"
#include "ciphers/reorder.h"
#include "ciphers/spiral.h"
#include "ciphers/substitutions.h"
#include "ciphers/text.h"

namespace {

using namespace sifry;

// UTF-8 sentences with accented letters, digits, quotes and punctuation, so that each filter finds
// something to do. MakeProse converts them, so the source has to stay UTF-8.
constexpr const char* kProse[] = {
    "Příliš žluťoučký kůň úpěl ďábelské ódy.",
    "Ahoj světe, dnes je 17. prosince 2024 a venku sněží!",
    "Šifry: Morseovka, posun znaků (Caesar), spirála a další hrátky s textem.",
    "Večer jsme šli do kina \"Svět\" na 8 hodin; film trval 2 h 15 min.",
    "Ďábel číhá v detailech - říká se. Ó, jak úžasné je dívat se na hvězdy...",
    "Chata u řeky, čtyři ryby, tři žáby a jedna kachna = 8 zvířat?",
    "Zítra vyrazíme na Sněžku, pokud nebude pršet. Ňouma Ťapka se přidá.",
};

// Cycles through the sentences until the text has at least the wanted size, then cuts it to
// exactly that many bytes. The result is the same on every call, which keeps figures comparable
// between runs.
Text MakeProse(std::size_t size) {
    std::vector<Text> sentences;
    for (const char* s : kProse) {
        sentences.push_back(Utf8ToCp1250Lossy(s));
    }
    Text text;
    // The last sentence overshoots the size by less than its own length and separator. The longest
    // is about 70 bytes in the single-byte code page, so 128 spare bytes avoid a regrowth.
    text.reserve(size + 128);
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += sentences[i % sentences.size()];
        // A line break follows every third sentence. With seven sentences the break lands after a
        // different one on each pass: i = 2, 5, 8 end sentences 2, 5 and 1.
        text += (i % 3 == 2) ? "\r\n" : " ";
    }
    // The cut ignores sentence ends and may even part a CR from its LF.
    text.resize(size);
    return text;
}

// How the prose is prepared before the timed loop. Each kind needs its case in GetInput: without
// one the text would stay empty and the final resize would fill it with zero bytes.
enum class Input { Prose, Folded, Stripped, Controls, SetsPrepared, Morse };

// The input for a benchmark, built once per kind and size.
const Text& GetInput(Input kind, std::size_t size) {
    // The library calls a benchmark function repeatedly while it looks for a good iteration count,
    // so the inputs outlive the calls. Map nodes do not move, so references handed out earlier
    // stay valid when further inputs are added. Access is not synchronised.
    static std::map<std::pair<Input, std::size_t>, Text> cache;
    // Looks up and reserves the slot in one step. A new slot holds an empty text until the end of
    // this function fills it.
    auto [it, inserted] = cache.try_emplace({kind, size});
    if (!inserted) {
        return it->second;
    }
    // Twice the size, because the stripping filters drop characters. For 1024 bytes they start
    // from 2048, which leaves enough for the cut below.
    const Text prose = MakeProse(size * 2);
    Text text;
    switch (kind) {
        case Input::Prose:
            text = prose;
            break;
        case Input::Folded:
            text = FoldCzech(prose);
            break;
        case Input::Stripped:
            text = StripBlanks(prose);
            break;
        case Input::Controls:
            text = StripControls(prose);
            break;
        case Input::SetsPrepared:
            // Reads from the inside out: fold, upper case, strip controls, strip blanks.
            text = StripBlanks(StripControls(UpperAscii(FoldCzech(prose))));
            break;
        case Input::Morse:
            // The code is longer than the prose, so the cut below keeps only its beginning and can
            // end inside a letter's code.
            text = LatinToMorse(prose);
            break;
    }
    // Makes the text exactly as long as the benchmark's argument. Run relies on this when it
    // reports range(0) as the bytes per iteration.
    text.resize(size);
    it->second = std::move(text);
    return it->second;
}

// Times one transformation. The input is fetched before the loop, so building it costs no measured
// time. The result is created and destroyed in each iteration, so its allocation does count.
template <typename Transform>
void Run(benchmark::State& state, Input kind, Transform transform) {
    const Text& input = GetInput(kind, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto result = transform(input);
        // Makes the result count as used; otherwise the compiler could drop work whose outcome
        // nobody reads.
        benchmark::DoNotOptimize(result);
    }
    // Counts input bytes, whatever the length of the output, so a transformation that lengthens
    // its text is still rated by what it read.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// The bare copying speed. The target is allocated once, outside the loop, so unlike BM_StringCopy
// this includes no allocation.
void BM_Memcpy(benchmark::State& state) {
    const Text& input = GetInput(Input::Prose, static_cast<std::size_t>(state.range(0)));
    std::vector<char> target(input.size());
    for (auto _ : state) {
        std::memcpy(target.data(), input.data(), input.size());
        benchmark::DoNotOptimize(target.data());
        // Forces the copied bytes to be treated as read. Without it the compiler could see each
        // copy overwritten by the next and remove it.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// A copy into a new string: the floor for any transformation that returns one.
void BM_StringCopy(benchmark::State& state) {
    Run(state, Input::Prose, [](const Text& t) { return Text(t); });
}

// The prose as UTF-8, the form the command-line program reads and writes;
// bytes processed count UTF-8 bytes.
template <typename Transform>
void RunOnUtf8(benchmark::State& state, Transform transform) {
    // Converted anew on each call of the benchmark function, but before the timed loop. Only the
    // code page 1250 prose behind it is cached.
    const std::string utf8 = Cp1250ToUtf8(GetInput(Input::Prose, static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        auto result = transform(utf8);
        benchmark::DoNotOptimize(result);
    }
    // Uses the real length, which exceeds range(0): a letter such as "ž" is one byte in code page
    // 1250 and two in UTF-8.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(utf8.size()));
}

void BM_Utf8ToCp1250(benchmark::State& state) {
    RunOnUtf8(state, [](const std::string& utf8) { return Utf8ToCp1250(utf8); });
}

void BM_Utf8ToCp1250Lossy(benchmark::State& state) { RunOnUtf8(state, Utf8ToCp1250Lossy); }
void BM_IsValidUtf8(benchmark::State& state) { RunOnUtf8(state, IsValidUtf8); }
void BM_Cp1250ToUtf8(benchmark::State& state) { Run(state, Input::Prose, Cp1250ToUtf8); }

void BM_FoldCzech(benchmark::State& state) { Run(state, Input::Prose, FoldCzech); }
void BM_UpperAscii(benchmark::State& state) { Run(state, Input::Prose, UpperAscii); }
void BM_LowerAscii(benchmark::State& state) { Run(state, Input::Prose, LowerAscii); }
void BM_StripBlanks(benchmark::State& state) { Run(state, Input::Prose, StripBlanks); }
void BM_StripControls(benchmark::State& state) { Run(state, Input::Prose, StripControls); }
void BM_ReverseText(benchmark::State& state) { Run(state, Input::Prose, ReverseText); }
void BM_SwapPairs(benchmark::State& state) { Run(state, Input::Stripped, SwapPairs); }

// Same input and shift as BM_ShiftLettersSkipBlanks, so the two figures differ only by the last
// argument.
void BM_ShiftLetters(benchmark::State& state) {
    Run(state, Input::Folded, [](const Text& t) { return ShiftLetters(t, 3, false); });
}

void BM_ShiftLettersSkipBlanks(benchmark::State& state) {
    Run(state, Input::Folded, [](const Text& t) { return ShiftLetters(t, 3, true); });
}

void BM_NeighbourLetters(benchmark::State& state) { Run(state, Input::Folded, NeighbourLetters); }
void BM_LettersToNumbers(benchmark::State& state) { Run(state, Input::Folded, LettersToNumbers); }
void BM_LatinToMorse(benchmark::State& state) { Run(state, Input::Prose, LatinToMorse); }

void BM_MorseToLatin(benchmark::State& state) {
    Run(state, Input::Morse, [](const Text& t) { return MorseToLatin(t); });
}

// One generator serves all iterations, so seeding it is not timed. The fixed seed repeats the same
// sequence each time this function is called. It is captured by reference, so its state carries on
// from one iteration to the next.
void BM_PadRandomLetters(benchmark::State& state) {
    LetterRandom random(12345);
    Run(state, Input::Prose, [&](const Text& t) { return PadRandomLetters(t, 1, true, random); });
}

void BM_SkipCharacters(benchmark::State& state) {
    Run(state, Input::Stripped, [](const Text& t) { return SkipCharacters(t, 1); });
}

// The count 5 is also what BM_DecodeInterleave uses, as 3 is for the shift and 1 for the padding,
// so cipher and decoder can be compared.
void BM_InterleaveIntervals(benchmark::State& state) {
    Run(state, Input::Stripped, [](const Text& t) { return InterleaveIntervals(t, 5); });
}

// Times two steps together: splitting into sets and joining them into lines.
void BM_LetterSets(benchmark::State& state) {
    Run(state, Input::SetsPrepared, [](const Text& t) { return LetterSetLines(SplitLetterSets(t, 5)); });
}

// The five grid transformations share one input, so their figures can be compared directly.
void BM_ColumnsTopDown(benchmark::State& state) { Run(state, Input::Controls, ColumnsTopDown); }
void BM_ColumnsDownUp(benchmark::State& state) { Run(state, Input::Controls, ColumnsDownUp); }
void BM_RowsRightLeft(benchmark::State& state) { Run(state, Input::Controls, RowsRightLeft); }
void BM_RowsLeftRight(benchmark::State& state) { Run(state, Input::Controls, RowsLeftRight); }
void BM_OutwardSpiral(benchmark::State& state) { Run(state, Input::Controls, OutwardSpiral); }

// A decoder reads what its cipher left in the output panel: the cipher runs
// once on prose of the benchmarked size, and bytes processed count the
// decoder's input (the panel's text, longer than the prose for Morse, the
// neighbours, the numbers and the padding).
const Text& CipherText(const char* cliName, int count, std::size_t size) {
    static std::map<std::pair<std::string, std::size_t>, Text> cache;
    // The count is part of the key because it changes the cipher text: shift by 3 is stored under
    // "shift/3" next to the size.
    auto [it, inserted] = cache.try_emplace({std::string(cliName) + "/" + std::to_string(count), size});
    if (inserted) {
        LetterRandom random(12345);
        CommandParams params;
        params.count = count;
        // The parameters hold only a pointer, so the generator has to live until RunCommand
        // returns.
        params.random = &random;
        PanelModel panel;
        // The result of the lookup is dereferenced at once, so the name must be one the command
        // table holds.
        Deliver(RunCommand(*FindCommandByCliName(cliName), GetInput(Input::Prose, size), params), panel);
        it->second = panel.text();
    }
    return it->second;
}

// Times one decoder on its cipher's output. The count given here enciphers the text and the decode
// callable carries its own, so both must be changed together: "shift" with 3 needs DecodeShift
// with 3.
template <typename Decode>
void RunDecoder(benchmark::State& state, const char* cliName, int count, Decode decode) {
    const Text& input = CipherText(cliName, count, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto result = decode(input);
        if (!result.ok()) {
            // Reports the benchmark as failed instead of giving a speed for a refused text.
            // SkipWithError does not leave a range-based loop by itself, hence the break.
            state.SkipWithError(result.failure().reason.c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
}

// A count of 0 goes with the ciphers that take none.
void BM_DecodeMorse(benchmark::State& state) {
    RunDecoder(state, "morse", 0, [](const Text& t) { return DecodeMorse(t); });
}
void BM_DecodeReverse(benchmark::State& state) { RunDecoder(state, "reverse", 0, DecodeReverse); }
void BM_DecodeSwap(benchmark::State& state) { RunDecoder(state, "swap", 0, DecodeSwap); }
void BM_DecodeShift(benchmark::State& state) {
    RunDecoder(state, "shift", 3, [](const Text& t) { return DecodeShift(t, 3); });
}
void BM_DecodePad(benchmark::State& state) {
    RunDecoder(state, "pad", 1, [](const Text& t) { return DecodePad(t, 1); });
}
void BM_DecodeInterleave(benchmark::State& state) {
    RunDecoder(state, "interleave", 5, [](const Text& t) { return DecodeInterleave(t, 5); });
}
void BM_DecodeNeighbours(benchmark::State& state) { RunDecoder(state, "neighbours", 0, DecodeNeighbours); }
void BM_DecodeNumbers(benchmark::State& state) { RunDecoder(state, "numbers", 0, DecodeNumbers); }
void BM_DecodeColumnsTopDown(benchmark::State& state) { RunDecoder(state, "columns", 0, DecodeColumnsTopDown); }
void BM_DecodeColumnsDownUp(benchmark::State& state) { RunDecoder(state, "columns-alt", 0, DecodeColumnsDownUp); }
// The pairing crosses: text from "rows-lr" goes to DecodeRowsRightLeft, and text from "rows-rl" to
// DecodeRowsLeftRight.
void BM_DecodeRowsRightLeft(benchmark::State& state) { RunDecoder(state, "rows-lr", 0, DecodeRowsRightLeft); }
void BM_DecodeRowsLeftRight(benchmark::State& state) { RunDecoder(state, "rows-rl", 0, DecodeRowsLeftRight); }
void BM_DecodeSpiral(benchmark::State& state) { RunDecoder(state, "spiral", 0, DecodeSpiral); }

// 1 KiB, 1 MiB and 16 MiB, read back as state.range(0). The inputs stay cached until the process
// ends, so a larger size also costs memory for each input kind and each cipher.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1 << 10)->Arg(1 << 20)->Arg(16 << 20); }

}  // namespace

// A function runs only if it is registered here, once per size. The two plain copies come first,
// as the baseline for the rest.
BENCHMARK(BM_Memcpy)->Apply(Sizes);
BENCHMARK(BM_StringCopy)->Apply(Sizes);
BENCHMARK(BM_Cp1250ToUtf8)->Apply(Sizes);
BENCHMARK(BM_Utf8ToCp1250)->Apply(Sizes);
BENCHMARK(BM_Utf8ToCp1250Lossy)->Apply(Sizes);
BENCHMARK(BM_IsValidUtf8)->Apply(Sizes);
BENCHMARK(BM_FoldCzech)->Apply(Sizes);
BENCHMARK(BM_UpperAscii)->Apply(Sizes);
BENCHMARK(BM_LowerAscii)->Apply(Sizes);
BENCHMARK(BM_StripBlanks)->Apply(Sizes);
BENCHMARK(BM_StripControls)->Apply(Sizes);
BENCHMARK(BM_ReverseText)->Apply(Sizes);
BENCHMARK(BM_SwapPairs)->Apply(Sizes);
BENCHMARK(BM_ShiftLetters)->Apply(Sizes);
BENCHMARK(BM_ShiftLettersSkipBlanks)->Apply(Sizes);
BENCHMARK(BM_NeighbourLetters)->Apply(Sizes);
BENCHMARK(BM_LettersToNumbers)->Apply(Sizes);
BENCHMARK(BM_LatinToMorse)->Apply(Sizes);
BENCHMARK(BM_MorseToLatin)->Apply(Sizes);
BENCHMARK(BM_PadRandomLetters)->Apply(Sizes);
BENCHMARK(BM_SkipCharacters)->Apply(Sizes);
BENCHMARK(BM_InterleaveIntervals)->Apply(Sizes);
BENCHMARK(BM_LetterSets)->Apply(Sizes);
BENCHMARK(BM_ColumnsTopDown)->Apply(Sizes);
BENCHMARK(BM_ColumnsDownUp)->Apply(Sizes);
BENCHMARK(BM_RowsRightLeft)->Apply(Sizes);
BENCHMARK(BM_RowsLeftRight)->Apply(Sizes);
BENCHMARK(BM_OutwardSpiral)->Apply(Sizes);
// For the decoders, the first call with a given size also runs the cipher, outside the timed loop.
BENCHMARK(BM_DecodeMorse)->Apply(Sizes);
BENCHMARK(BM_DecodeReverse)->Apply(Sizes);
BENCHMARK(BM_DecodeSwap)->Apply(Sizes);
BENCHMARK(BM_DecodeShift)->Apply(Sizes);
BENCHMARK(BM_DecodePad)->Apply(Sizes);
BENCHMARK(BM_DecodeInterleave)->Apply(Sizes);
BENCHMARK(BM_DecodeNeighbours)->Apply(Sizes);
BENCHMARK(BM_DecodeNumbers)->Apply(Sizes);
BENCHMARK(BM_DecodeColumnsTopDown)->Apply(Sizes);
BENCHMARK(BM_DecodeColumnsDownUp)->Apply(Sizes);
BENCHMARK(BM_DecodeRowsRightLeft)->Apply(Sizes);
BENCHMARK(BM_DecodeRowsLeftRight)->Apply(Sizes);
BENCHMARK(BM_DecodeSpiral)->Apply(Sizes);

// Supplies main, which handles the library's flags such as --benchmark_filter. It has to stand
// outside the unnamed namespace to be the program's entry point.
BENCHMARK_MAIN();
