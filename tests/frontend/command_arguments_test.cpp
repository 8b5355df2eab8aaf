// The count and flag rules every front end shares: sifry-cli's COUNT and
// --keep-blanks, a link's count= and keep-blanks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/command_arguments.h"

using namespace sifry::frontend;

namespace {

// Pins down how a count, a seed and the parts of a link are read from text. ParseCount and
// ParseSeed give an empty result for anything they do not accept in full, while
// ParseCommandArguments takes parts already split by SplitArgumentPart and gives either the
// settings or a message for the user. Each table row is one input with its expected result.
TEST(CommandArguments, CountsAsTheDialogTakesThem) {
    struct Case {
        std::string_view text;
        std::optional<int> count;
    };
    // A count is an optional single sign followed by digits only, and must fit an int. Spaces,
    // fractions, exponents and hex are refused rather than read up to the first odd character. The
    // smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    const std::vector<Case> cases = {
        {"3", 3},
        {"-5", -5},
        {"+5", 5},
        {"007", 7},
        {"0", 0},
        {"-2147483648", -2147483647 - 1},
        {"+2147483647", 2147483647},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"3.5", std::nullopt},
        {"1e3", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"++1", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCount(c.text), c.count) << "'" << c.text << "'";
}

TEST(CommandArguments, Seeds) {
    EXPECT_EQ(ParseSeed("0"), 0u);
    // The largest 64-bit value is accepted; one more, below, is refused instead of wrapping to 0.
    EXPECT_EQ(ParseSeed("18446744073709551615"), 18446744073709551615ull);
    EXPECT_FALSE(ParseSeed("-1"));
    EXPECT_FALSE(ParseSeed("18446744073709551616"));
    EXPECT_FALSE(ParseSeed(""));
}

TEST(CommandArguments, LinkPartsByTheCountAndFlagRules) {
    struct Case {
        std::vector<std::string_view> parts;
        int count;
        bool skipBlanks;
        std::string error;
    };
    // Without parts the count is 1 and blanks are skipped. Parts with other keys, such as text and
    // cmd, do not disturb the result. A bare count gives the same message as one with an empty
    // value. In rows with an error the count and flag are placeholders that the loop never
    // compares.
    const std::vector<Case> cases = {
        {{}, 1, true, ""},
        {{"count=3"}, 3, true, ""},
        {{"count=-7", "keep-blanks"}, -7, false, ""},
        {{"text=ab=c", "cmd=shift", "count=+2"}, 2, true, ""},
        {{"count=3.5"}, 0, false, "count '3.5' is not a whole number from -2147483648 to 2147483647"},
        {{"count=1e3"}, 0, false, "count '1e3' is not a whole number from -2147483648 to 2147483647"},
        {{"count= 1"}, 0, false, "count ' 1' is not a whole number from -2147483648 to 2147483647"},
        {{"count="}, 0, false, "count '' is not a whole number from -2147483648 to 2147483647"},
        {{"count"}, 0, false, "count '' is not a whole number from -2147483648 to 2147483647"},
        {{"count=2147483648"}, 0, false, "count '2147483648' is not a whole number from -2147483648 to 2147483647"},
        {{"keep-blanks=1"}, 0, false, "keep-blanks takes no value"},
    };
    for (const Case& c : cases) {
        std::vector<ArgumentPart> parts;
        for (std::string_view part : c.parts) parts.push_back(SplitArgumentPart(part));
        const sifry::Outcome<CommandArguments> parsed = ParseCommandArguments(parts);
        const std::string what = c.parts.empty() ? "(none)" : std::string(c.parts.front());
        if (!c.error.empty()) {
            ASSERT_FALSE(parsed) << what;
            EXPECT_EQ(parsed.failure().reason, c.error) << what;
            // A failed parse holds no settings, so the value checks below are skipped.
            continue;
        }
        ASSERT_TRUE(parsed) << what << ": " << parsed.failure().reason;
        EXPECT_EQ(parsed.value().count, c.count) << what;
        EXPECT_EQ(parsed.value().skipBlanks, c.skipBlanks) << what;
    }
}

}  // namespace
