/*
 * Turns a command's textual arguments into values: SplitArgumentPart cuts one part into name and
 * optional value, and ParseCommandArguments takes such parts and returns the filled arguments or
 * the first failure.
 */
#include "frontend/command_arguments.h"

#include <charconv>

namespace sifry::frontend {

namespace {

template <typename Int>
std::optional<Int> ParseWhole(std::string_view text) {
    Int value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only `end
    // != last` refuses it; overflow shows in `ec`.
    if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ParseCount(std::string_view text) {
    // The dialog's field accepts a leading "+"; from_chars does not.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    // "+5" arrives here as "5", while "+-5" keeps its plus and is refused.
    return ParseWhole<int>(text);
}

// Unsigned, so "-1" is refused rather than wrapped.
std::optional<std::uint64_t> ParseSeed(std::string_view text) { return ParseWhole<std::uint64_t>(text); }

std::string CountError(std::string_view text) {
    return "count '" + std::string(text) + "' is not a whole number from -2147483648 to 2147483647";
}

ArgumentPart SplitArgumentPart(std::string_view part) {
    const std::size_t eq = part.find('=');
    // Only the first "=" splits: "a=b=c" gives "a" and "b=c", and "count=" an empty value, not
    // none.
    if (eq == std::string_view::npos) return {part, std::nullopt};
    return {part.substr(0, eq), part.substr(eq + 1)};
}

Outcome<CommandArguments> ParseCommandArguments(std::span<const ArgumentPart> parts) {
    CommandArguments arguments;
    for (const ArgumentPart& part : parts) {
        if (part.name == "count") {
            const std::optional<int> count = part.value ? ParseCount(*part.value) : std::nullopt;
            if (!count) return Failure{CountError(part.value.value_or("")), std::nullopt};
            arguments.count = *count;
        } else if (part.name == "keep-blanks") {
            if (part.value) return Failure{"keep-blanks takes no value", std::nullopt};
            arguments.skipBlanks = false;
        }
    }
    return arguments;
}

}  // namespace sifry::frontend
