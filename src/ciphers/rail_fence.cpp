#include "ciphers/rail_fence.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sifry {
namespace {

// The zig-zag over `rails` rails (at least 2, at most the text's length):
// the rail of each position, and where each rail starts in the cipher text.
class ZigZag {
public:
    ZigZag(std::size_t length, std::size_t rails) : cycle_(2 * (rails - 1)), rails_(rails) {
        starts_.assign(rails + 1, 0);
        for (std::size_t i = 0; i < length; ++i) ++starts_[RailOf(i) + 1];
        for (std::size_t r = 1; r <= rails; ++r) starts_[r] += starts_[r - 1];
    }

    std::size_t RailOf(std::size_t position) const {
        const std::size_t m = position % cycle_;
        return m < rails_ ? m : cycle_ - m;
    }

    // Where each rail's next character goes, starting at the rail's start.
    std::vector<std::size_t> Cursors() const { return {starts_.begin(), starts_.end() - 1}; }

private:
    std::size_t cycle_;
    std::size_t rails_;
    std::vector<std::size_t> starts_;
};

// The number of rails that gives the same zig-zag, or 0 where the text stays.
std::size_t EffectiveRails(std::size_t length, int rails) {
    if (rails <= 1 || length <= 2) return 0;
    return std::min(static_cast<std::size_t>(rails), length);
}

}  // namespace

Text RailFence(std::string_view text, int rails) {
    const std::size_t effective = EffectiveRails(text.size(), rails);
    if (effective == 0) return Text(text);
    const ZigZag zigZag(text.size(), effective);
    std::vector<std::size_t> cursors = zigZag.Cursors();
    Text out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) out[cursors[zigZag.RailOf(i)]++] = text[i];
    return out;
}

Outcome<Text> DecodeRailFence(std::string_view text, int rails) {
    Text cipher;
    cipher.reserve(text.size());
    for (const char ch : text) {
        if (ch != '\r' && ch != '\n') cipher.push_back(ch);
    }
    const std::size_t effective = EffectiveRails(cipher.size(), rails);
    if (effective == 0) return cipher;
    const ZigZag zigZag(cipher.size(), effective);
    std::vector<std::size_t> cursors = zigZag.Cursors();
    Text out(cipher.size(), '\0');
    for (std::size_t i = 0; i < cipher.size(); ++i) out[i] = cipher[cursors[zigZag.RailOf(i)]++];
    return out;
}

}  // namespace sifry
