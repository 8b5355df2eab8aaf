// Decoder of the interval interleave.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "ciphers/decode_line_ends.h"
#include "ciphers/decoders.h"
#include "ciphers/intervals.h"
#include "ciphers/panel_model.h"

namespace sifry {
namespace {

// The inverse of InterleaveIntervals for 1 < n < length: pass i took the
// i-th character of each interval in turn.
Text Deinterleave(std::string_view mixed, std::size_t n) {
    const std::size_t length = mixed.size();
    if (n <= 1 || n >= length) {
        return Text(mixed);
    }
    const std::size_t q = length / n;
    const std::size_t r = length % n;
    Text result(length, '\0');
    char* out = result.data();
    const char* in = mixed.data();
    for (std::size_t i = 0; i < q; ++i) {
        std::size_t start = i;
        for (std::size_t k = 0; k < n; ++k) {
            out[start] = *in++;
            start += q + (k < r ? 1 : 0);
        }
    }
    std::size_t start = q;
    for (std::size_t k = 0; k < r; ++k) {
        out[start] = *in++;
        start += q + 1;
    }
    return result;
}

// Where the interleave of a text of `length` into `n` intervals put each
// character: the interleaved text holds, row by row, the i-th character of
// every interval (1 < n < length).
class IntervalLayout {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    IntervalLayout(std::size_t length, std::size_t n) : n_(n), q_(length / n), r_(length % n) {}

    // The place in the interleaved text of the character that comes before
    // the one at `x` in the source, or kNone for the source's first.
    std::size_t PredecessorOf(std::size_t x) const {
        if (x >= n_) return x - n_;
        if (x == 0) return kNone;
        const std::size_t interval = x - 1;  // the last character of the interval before
        return interval < r_ ? q_ * n_ + interval : (q_ - 1) * n_ + interval;
    }
    // The place of the source's last character.
    std::size_t Last() const { return (q_ - 1) * n_ + (n_ - 1); }

private:
    std::size_t n_, q_, r_;
};

enum class Mark : std::uint8_t { Other, Cr, Lf };

// One pass over the panel's text for one count of merged line ends and one
// guess for the line ends in the first row, whose source predecessors come
// later: each line end of the panel stood for a lone CR, a lone LF or a CR LF
// side by side, and which one follows from the source, where every CR is
// followed by an LF. The marks of the interleaved text, or none.
class LineEndReading {
public:
    LineEndReading(std::string_view panelText, std::size_t n, std::size_t units, std::size_t merged)
        : panelText_(panelText),
          length_(panelText.size() - units + merged),
          n_(n),
          layout_(length_, n),
          merged_(merged) {}

    std::size_t length() const { return length_; }
    std::size_t guessesUsed() const { return guessesUsed_; }

    // Whether the reading fits; its marks are then marks(). The guesses for
    // the first row's line ends come one bit each, in the order they are
    // needed.
    bool Run(std::uint64_t guesses) {
        guesses_ = guesses;
        placeGuesses_ = nullptr;
        return Pass();
    }

    // The same with a guess per place of the first row (a CR before it or
    // not). When the pass gets through the whole text, Found() then holds
    // what the reading made of those predecessors: the next guess to try.
    bool RunWithPlaces(const std::vector<bool>& guesses) {
        placeGuesses_ = &guesses;
        found_.clear();
        const bool fits = Pass();
        placeGuesses_ = nullptr;
        return fits;
    }
    const std::vector<bool>& Found() const { return found_; }
    std::size_t firstRowSize() const { return std::min(n_, length_); }

    const std::vector<Mark>& marks() const { return marks_; }

private:
    static constexpr std::int8_t kUnknown = -1;
    static constexpr std::int8_t kCr = 1;

    bool Pass() {
        guessesUsed_ = 0;
        bool fits = true;
        // With guesses per place, a mismatch goes on to the end, so that the
        // pass learns the predecessors all the same.
        const bool toTheEnd = placeGuesses_ != nullptr;
        firstRow_.assign(firstRowSize(), kUnknown);
        std::vector<Mark>& marks = marks_;
        marks.assign(length_, Mark::Other);
        std::size_t x = 0;
        std::size_t merged = 0;
        std::size_t loneCrEnd = IntervalLayout::kNone;  // the place after the last lone CR
        for (std::size_t p = 0; p < panelText_.size(); ++p) {
            if (x >= length_) return false;
            if (panelText_[p] != '\r') {
                if (FollowsCr(marks, x, false)) {
                    if (!toTheEnd) return false;
                    fits = false;
                }
                ++x;
                continue;
            }
            ++p;  // the LF of the panel's CR LF
            if (FollowsCr(marks, x, true)) {
                if (loneCrEnd == x) {  // a lone CR and a lone LF would have merged
                    if (!toTheEnd) return false;
                    fits = false;
                }
                marks[x++] = Mark::Lf;
                continue;
            }
            marks[x] = Mark::Cr;
            if (x + 1 < length_ && FollowsCr(marks, x + 1, true)) {
                marks[x + 1] = Mark::Lf;
                x += 2;
                ++merged;
            } else {
                loneCrEnd = ++x;
            }
        }
        if (x != length_) return false;
        fits = fits && merged == merged_;
        if (toTheEnd) found_.assign(firstRow_.size(), false);
        for (std::size_t k = 0; k < firstRow_.size(); ++k) {
            const std::size_t before = layout_.PredecessorOf(k);
            if (before == IntervalLayout::kNone) continue;
            if (toTheEnd) found_[k] = marks[before] == Mark::Cr;
            if (firstRow_[k] != kUnknown && (marks[before] == Mark::Cr) != (firstRow_[k] == kCr)) fits = false;
        }
        return fits && marks[layout_.Last()] != Mark::Cr;
    }

    // Whether the source character before the one at `x` is a CR. In the
    // first row that character comes later: a guess (for a line end; for any
    // other byte it must not be a CR), checked at the end.
    bool FollowsCr(const std::vector<Mark>& marks, std::size_t x, bool lineEnd) {
        const std::size_t before = layout_.PredecessorOf(x);
        if (before == IntervalLayout::kNone) return false;
        if (before < x) return marks[before] == Mark::Cr;
        std::int8_t& known = firstRow_[x];
        if (known == kUnknown) {
            const bool cr =
                lineEnd && (placeGuesses_ != nullptr ? (*placeGuesses_)[x]
                                                     : guessesUsed_ < 64 && ((guesses_ >> guessesUsed_) & 1u) != 0);
            guessesUsed_ += lineEnd ? 1 : 0;
            known = cr ? kCr : 0;
        }
        return known == kCr;
    }

    std::string_view panelText_;
    std::size_t length_;
    std::size_t n_;
    IntervalLayout layout_;
    std::size_t merged_;
    std::uint64_t guesses_ = 0;
    std::size_t guessesUsed_ = 0;
    std::vector<std::int8_t> firstRow_;  // per place of the first row: its source predecessor a CR?
    std::vector<Mark> marks_;
    const std::vector<bool>* placeGuesses_ = nullptr;
    std::vector<bool> found_;
};

// The interleaved text for the marks: the panel's bytes, each line end as
// the marks say.
Text Interleaved(std::string_view panelText, const std::vector<Mark>& marks) {
    Text mixed;
    mixed.reserve(marks.size());
    std::size_t x = 0;
    for (std::size_t p = 0; p < panelText.size(); ++p) {
        if (panelText[p] != '\r') {
            mixed.push_back(panelText[p]);
            ++x;
            continue;
        }
        ++p;
        if (marks[x] == Mark::Cr && x + 1 < marks.size() && marks[x + 1] == Mark::Lf) {
            mixed.append("\r\n");
            x += 2;
        } else {
            mixed.push_back(marks[x++] == Mark::Cr ? '\r' : '\n');
        }
    }
    return mixed;
}

// Bytes that are blanks and not part of a word: a space, CR or LF.
bool HasBlanks(std::string_view text) { return text.find_first_of(" \r\n") != std::string_view::npos; }

// Groups of one length between spaces (the last one may be shorter), at
// least three of them: the layout of a text whose cipher dropped the blanks.
bool InEqualGroups(std::string_view text) {
    std::size_t groups = 0;
    std::size_t length = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = text.find_first_not_of(' ', i);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (groups > 0 && last != length) return false;  // only the last one may differ
        last = end - start;
        if (groups == 0) length = last;
        ++groups;
        i = end;
    }
    return groups >= 3 && length >= 2 && last <= length;
}

}  // namespace

Outcome<Text> DecodeInterleave(std::string_view text, int count) {
    // About 2^23 bytes of work at most (a fraction of a second), or eight
    // passes over a longer text.
    const std::size_t passes = std::max<std::size_t>(8, (std::size_t{1} << 23) / (text.size() + 64));
    return DecodeInterleaveWithin(text, count, passes);
}

Outcome<Text> DecodeInterleaveWithin(std::string_view text, int count, std::size_t maxReadings) {
    if (count <= 1) {
        return Text(text);
    }
    const auto n = static_cast<std::size_t>(count);
    if (!HasBlanks(text)) {
        return Deinterleave(text, n);
    }
    if (!detail::HasLineEnds(text)) {
        // Spaces: groups of one length are layout, others the cipher kept.
        return Deinterleave(InEqualGroups(text) ? StripBlanks(text) : Text(text), n);
    }
    // Line ends the cipher kept are scattered as lone CRs and LFs, each of
    // which the panel shows as a line end; a CR and an LF that landed side by
    // side merged. The readings with the fewest merged pairs come first; each
    // is one pass over the text.
    // A panel's own text has its line ends as CR LF already: read it where it is.
    const Text normalized = NormalizesTo(text, text) ? Text() : NormalizeLineEnds(text);
    const std::string_view panelText = normalized.empty() ? UpToNul(text) : std::string_view(normalized);
    const auto units = static_cast<std::size_t>(std::count(panelText.begin(), panelText.end(), '\r'));
    std::size_t budget = maxReadings;
    for (std::size_t merged = units % 2; merged <= units; merged += 2) {
        LineEndReading reading(panelText, n, units, merged);
        if (n >= reading.length()) {
            // The cipher left the text as it was: every line end its own CR LF.
            if (merged == units) return Text(panelText);
            continue;
        }
        // First the guess the text itself suggests: each pass tells what it
        // made of the first row's predecessors, which is the next guess.
        std::vector<bool> places(reading.firstRowSize(), false);
        for (int step = 0; step < 8; ++step) {
            if (budget-- == 0) {
                return Failure{"Konce řádků se při proložení slily a text se nepodařilo složit zpět.", std::nullopt};
            }
            if (reading.RunWithPlaces(places)) {
                Text source = Deinterleave(Interleaved(panelText, reading.marks()), n);
                if (NormalizesTo(InterleaveIntervals(source, count), panelText)) return source;
            }
            if (reading.Found().empty() || reading.Found() == places) break;
            places = reading.Found();
        }
        // Then every guess, one bit per line end of the first row.
        std::size_t guesses = 0;
        for (std::uint64_t guess = 0; guess < (std::uint64_t{1} << guesses); ++guess) {
            if (budget-- == 0) {
                return Failure{"Konce řádků se při proložení slily a text se nepodařilo složit zpět.", std::nullopt};
            }
            const bool fits = reading.Run(guess);
            guesses = std::min<std::size_t>(std::max(guesses, reading.guessesUsed()), 24);
            if (!fits) continue;
            Text source = Deinterleave(Interleaved(panelText, reading.marks()), n);
            if (NormalizesTo(InterleaveIntervals(source, count), panelText)) return source;
        }
    }
    // No reading gives the text back: its line ends are the layout of a text
    // whose cipher dropped the blanks.
    return Deinterleave(StripBlanks(text), n);
}

}  // namespace sifry
