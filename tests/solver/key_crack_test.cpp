/*
 * Enciphers known Czech texts, lets the key searches loose on the result and checks the key they
 * return or the text it deciphers to. The helpers first fold a text to the letters A to Z, so that
 * input, cipher and deciphered text can be compared letter by letter. Further tests cover texts
 * that determine no key, the verdict whether a result reads as Czech, the quick look that turns a
 * text away before a search, and progress and cancelling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ciphers/cp_text.h"
#include "ciphers/letter_alphabets.h"
#include "ciphers/vigenere.h"
#include "solver/key_search.h"
#include "solver/keyword_alphabet_crack.h"
#include "solver/letter_model.h"
#include "solver/vigenere_crack.h"

namespace sifry {
namespace {

using letter_model::Capital;
using letter_model::kAlphabet;
using letter_model::Letters;
using sifry_test::Cp;

// Each cipher of the library over the folded letters A..Z, other bytes
// dropped: the key searches read nothing else.
std::string Capitals(std::string_view text);

// Deciphering folds its input too, so folding must leave a text already in capitals unchanged. If
// the decoder returns no result, value() throws and the test fails.
std::string VigenereLetters(std::string_view text, std::string_view key, bool decipher = false) {
    return decipher ? DecodeVigenere(Capitals(text), key).value() : Vigenere(Capitals(text), key);
}

std::string KeywordAlphabetLetters(std::string_view text, std::string_view key, bool decipher = false) {
    return decipher ? DecodeKeyWordAlphabet(Capitals(text), key).value() : EncodeKeyWordAlphabet(Capitals(text), key);
}

// Letters gives letter values without the other bytes, and Capital turns each back into a
// character, so lengths and positions in the result count letters only.
std::string Capitals(std::string_view text) {
    std::string out;
    for (const auto letter : Letters(text)) out.push_back(Capital(letter));
    return out;
}

// Checks the form of a key only: at least one letter, and nothing but A to Z. It does not tell
// whether the key is the right one.
bool IsKeyWord(const std::string& key) {
    return !key.empty() && key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
}

// Everyday Czech of 250 to 300 letters each.
const std::vector<Text>& Texts() {
    // Built on the first call and kept, so the returned reference stays valid. The tests pick
    // texts by index and pair them with certain keys, so an edit to one text can change what
    // several searches find: the second, for instance, is used with KOCKA, TABOR, ZAHRADNIK and
    // STAN.
    static const std::vector<Text> texts = {
        Cp("Na jaře jsme s dětmi vyrazili na chatu u Sázavy. Cestou jsme se zastavili v obchodě, koupili chleba, "
           "máslo a sýr a pak jsme šli pěšky lesem až k řece. Večer jsme rozdělali oheň, opekli buřty a zpívali "
           "písničky, dokud nezačalo pršet. Ráno bylo všude mokro, ale slunce brzy vysušilo trávu a děti se mohly "
           "jít koupat."),
        Cp("Oddíl se sejde v sobotu v osm hodin ráno před školou. Každý si vezme pevné boty, pláštěnku, láhev s "
           "vodou a svačinu na celý den. Půjdeme po modré značce na hrad a odpoledne budeme hledat poklad, který "
           "tam schovali vedoucí. Kdo najde první obálku se šifrou, dostane body pro svou družinu. Domů se vrátíme "
           "kolem šesté večer."),
        Cp("Babička peče v neděli buchty s povidly a celý dům voní po kvasnicích. Dědeček zatím opravuje plot na "
           "zahradě a psovi hází míček. Odpoledne přijedou vnoučata z města a všichni si sednou k velkému stolu v "
           "kuchyni. Povídá se o škole, o práci i o tom, kdo kde byl na dovolené, a čaj se dolévá až do tmy."),
    };
    return texts;
}

TEST(CrackVigenere, FindsTheKeyOfEachText) {
    // Key lengths of 3, 5 and 7. The comparison is exact, so a repeated key such as LESLES fails
    // although it would decipher the text just as well.
    const std::vector<std::string> keys = {"LES", "KOCKA", "ZAHRADA"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto crack = CrackVigenere(VigenereLetters(Texts()[i], keys[i]));
        ASSERT_TRUE(crack) << keys[i];
        EXPECT_EQ(crack->key, keys[i]);
        EXPECT_EQ(VigenereLetters(VigenereLetters(Texts()[i], keys[i]), crack->key, true), Capitals(Texts()[i]));
    }
}

TEST(CrackVigenere, SkipsWhatIsNoLetterAndFoldsTheRest) {
    const std::string cipher = VigenereLetters(Texts()[1], "TABOR");
    std::string spaced;
    for (std::size_t i = 0; i < cipher.size(); ++i) {
        // Every third letter becomes lower case, and four other characters follow each group of
        // five letters. TABOR has five letters, so a search that counted the inserted characters
        // would see each group take up nine places and lose the key's period.
        spaced.push_back(static_cast<char>(i % 3 == 0 ? cipher[i] - 'A' + 'a' : cipher[i]));
        if (i % 5 == 4) spaced += " 1, ";
    }
    const auto crack = CrackVigenere(spaced);
    ASSERT_TRUE(crack);
    EXPECT_EQ(crack->key, "TABOR");
}

// The share of the letters the two texts have alike.
double ShareAlike(const std::string& a, const std::string& b) {
    std::size_t alike = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) alike += a[i] == b[i] ? 1u : 0u;
    // The share is taken of the length of the first text, so letters it has beyond the end of the
    // second count as different. The lower bound of 1 makes an empty first text give 0 instead of
    // dividing by zero.
    return static_cast<double>(alike) / static_cast<double>(std::max<std::size_t>(a.size(), 1));
}

TEST(CrackKeywordAlphabet, FindsTheKeyOfEachText) {
    struct Case {
        std::string key;
        bool exact;  // else the one F of the text may read as the G it shares its place in the key with
    };
    const std::vector<Case> cases = {{"HORY", true}, {"ZAHRADNIK", false}, {"SIFRA", true}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string cipher = KeywordAlphabetLetters(Texts()[i], cases[i].key);
        const auto crack = CrackKeywordAlphabet(cipher);
        ASSERT_TRUE(crack) << cases[i].key;
        const std::string read = KeywordAlphabetLetters(cipher, crack->key, true);
        if (cases[i].exact) {
            // Several keys can make the same alphabet, so the expected key is reduced to its
            // shortest form: SIFRA and SIFR both give SIFRABCDE and so on, and the search has to
            // answer SIFR.
            EXPECT_EQ(crack->key, KeyWordOf(KeywordAlphabet(cases[i].key)));
            EXPECT_EQ(read, Capitals(Texts()[i]));
        } else {
            // In a text of 250 letters one wrong letter gives 0.996 and passes, while three give
            // 0.988 and fail.
            EXPECT_GE(ShareAlike(read, Capitals(Texts()[i])), 0.99) << crack->key;
        }
    }
}

TEST(KeywordAlphabet, IsTheKeysDistinctLettersThenTheRestInOrder) {
    struct Case {
        const char* key;
        const char* alphabet;
        // The shortest key that still gives this alphabet: letters at the end of the key that
        // would follow in order anyway are dropped. ZAHRD keeps its D, because ZAHR would go on
        // with B. The plain alphabet would need no key at all, but the answer is A, so a key is
        // never empty here.
        const char* shortestKey;
    };
    const std::vector<Case> cases = {
        {"KLIC", "KLICABDEFGHJMNOPQRSTUVWXYZ", "KLIC"},
        {"zahrada", "ZAHRDBCEFGIJKLMNOPQSTUVWXY", "ZAHRD"},
        {"Šíf-ra 2", "SIFRABCDEGHJKLMNOPQTUVWXYZ", "SIFR"},
        {"ZEBRA", "ZEBRACDFGHIJKLMNOPQSTUVWXY", "ZEBR"},  // the A runs on in order: ZEBR gives the same
        {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "A"},
        {"ABC", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "A"},
        {"ZYXWVUTSRQPONMLKJIHGFEDCBA", "ZYXWVUTSRQPONMLKJIHGFEDCBA", "ZYXWVUTSRQPONMLKJIHGFEDCB"},
    };
    for (const Case& c : cases) {
        // The key is folded like a text: lower case, accents, the hyphen, the blank and the digit
        // in the third case leave just SIFRA.
        const Alphabet alphabet = KeywordAlphabet(Cp(c.key));
        std::string written;
        for (const auto letter : alphabet) written.push_back(Capital(letter));
        EXPECT_EQ(written, c.alphabet) << c.key;
        EXPECT_EQ(KeyWordOf(alphabet), c.shortestKey) << c.key;
    }
}

// Texts no search can read: a defined answer, quickly, never a crash.
TEST(KeySearches, GiveADefinedAnswerOnTextsTheyCannotRead) {
    // Grows by whichever text the current length modulo 3 selects, until it holds at least 10000
    // letters. Letters are counted, not bytes, since blanks and punctuation do not reach the
    // search.
    std::string longText;
    while (Letters(longText).size() < 10000) longText += Texts()[longText.size() % 3] + " ";
    // The key has 32 letters and the text 10, so no key letter is used twice and nothing in the
    // cipher can confirm a key.
    const std::string longerKeyThanText = VigenereLetters("kratky text", "NEJDELSIKLICNEZTENHLETEXTSAMOTNY");
    struct Case {
        const char* name;
        std::string text;
        // Whether a search returns a key at all, right or wrong. One letter is enough for that; a
        // text without letters gives none.
        bool answers;
    };
    const std::vector<Case> cases = {
        {"empty", "", false},
        {"no letters", "123, 456! ... \r\n", false},
        {"one letter", "A", true},
        {"a short word", "AHOJ", true},
        {"one letter many times", std::string(500, 'E'), true},
        {"a key longer than the text", longerKeyThanText, true},
        {"ten thousand letters", VigenereLetters(longText, "STAN"), true},
    };
    for (const Case& c : cases) {
        for (const auto& crack : {CrackVigenere(c.text), CrackKeywordAlphabet(c.text)}) {
            EXPECT_EQ(crack.has_value(), c.answers) << c.name;
            if (crack) {
                // Most of these texts do not determine a key, so only its form is checked here.
                EXPECT_TRUE(IsKeyWord(crack->key)) << c.name << ": " << crack->key;
            }
        }
    }
    // Ten thousand letters do determine the key, so here it must be the right one.
    EXPECT_EQ(CrackVigenere(VigenereLetters(longText, "STAN"))->key, "STAN");
}

// What the searches find in a text they did not make reads too poorly to
// offer; what they find in their own cipher reads as Czech.
TEST(KeySearches, TellTheirOwnCiphersFromOtherTexts) {
    // A fixed seed and the plain remainder give the same letters on every platform; the standard
    // fixes the output of mt19937 but not that of its distributions.
    std::mt19937 random(7);
    std::string randomLetters;
    for (int i = 0; i < 300; ++i) randomLetters.push_back(static_cast<char>('A' + random() % kAlphabet));
    const std::string plain = Capitals(Texts()[2]);
    // Takes letters 0, 7, 14 and so on, then 1, 8, 15. The letter counts stay those of Czech and
    // only the order is broken, so counts alone cannot give the right verdict.
    std::string transposed;  // every seventh letter, seven times over
    for (std::size_t start = 0; start < 7; ++start) {
        for (std::size_t i = start; i < plain.size(); i += 7) transposed.push_back(plain[i]);
    }
    struct Case {
        const char* name;
        std::string text;
        // The expected verdict on the best result of both searches. The plain text passes because
        // the key A changes nothing in either cipher, while its first 60 letters are too few to be
        // accepted.
        bool reads;
    };
    const std::vector<Case> cases = {
        {"random letters", randomLetters, false},
        {"a transposition", transposed, false},
        {"a text too short to tell", plain.substr(0, 60), false},
        {"the text itself", plain, true},
    };
    for (const Case& c : cases) {
        // The result is dereferenced without a check, so each text in the table needs at least one
        // letter, for which the searches give an answer.
        EXPECT_EQ(ReadsAsCzech(*CrackVigenere(c.text)), c.reads) << c.name;
        EXPECT_EQ(ReadsAsCzech(*CrackKeywordAlphabet(c.text)), c.reads) << c.name;
    }
    EXPECT_TRUE(ReadsAsCzech(*CrackVigenere(VigenereLetters(plain, "BATOH"))));
    EXPECT_TRUE(ReadsAsCzech(*CrackKeywordAlphabet(KeywordAlphabetLetters(plain, "BATOH"))));
}

// The quick look that spares a text the searches: a text that cannot be
// the cipher does not pass it (where the letter statistics cannot tell, the
// search itself does), every text of the cipher does.
TEST(KeySearches, LookFirstWhetherTheTextCanBeTheirCipher) {
    std::mt19937 random(11);
    std::string randomLetters;
    for (int i = 0; i < 300; ++i) randomLetters.push_back(static_cast<char>('A' + random() % kAlphabet));
    const std::string plain = Texts()[1];
    std::string transposed;  // every fifth letter, five times over
    for (std::size_t start = 0; start < 5; ++start) {
        for (std::size_t i = start; i < Capitals(plain).size(); i += 5) transposed.push_back(Capitals(plain)[i]);
    }
    // Ten copies of 60 letters. The line ends are dropped before enciphering and 60 is a multiple
    // of the four letters of STAN, so each copy enciphers to the same letters: 600 letters that
    // tell no more than 60.
    std::string copied;  // a line of 60 letters, copied over and over
    while (copied.size() < 600) copied += Capitals(plain).substr(0, 60) + "\r\n";
    // Each of the 150 cipher letters is followed by three digits, so digits outnumber letters
    // three to one although there are letters enough.
    std::string numbered;  // many digits, a few letters
    for (const char c : VigenereLetters(plain, "STAN").substr(0, 150)) numbered += std::string(1, c) + " 12 7 ";
    const std::optional<bool> either;  // the statistics cannot tell: the search does
    struct Case {
        const char* name;
        std::string text;
        // True means the look must let the text pass, false that it must turn it away, and an
        // empty value that the answer is not checked. The next field says the same for the other
        // search.
        std::optional<bool> periodicShift;
        std::optional<bool> substitution;
    };
    // Each search is also shown texts of the other cipher and plain Czech, which is no cipher text
    // and must be turned away by both. The 80-letter case and the full Vigenère case share text
    // and key, so length alone makes the difference. The key XY leaves the alphabet in order after
    // its first two letters, close to a plain shift, and must still pass as a substitution.
    const std::vector<Case> cases = {
        {"plain Czech", plain, false, false},
        {"a transposition", transposed, false, false},
        {"random letters", randomLetters, either, false},
        {"Morse", "... .-. .- --.. / .--- . / ...- . / ... . -.. -- / ..- / ... - .- -. ..- // ", false, false},
        {"numbers with a few letters", numbered, false, false},
        {"Vigenère, too short", VigenereLetters(plain, "STAN").substr(0, 80), false, false},
        {"Vigenère, one line copied over and over", VigenereLetters(copied, "STAN"), false, false},
        {"Vigenère", VigenereLetters(plain, "STAN"), true, false},
        {"Vigenère, a key that shifts some letters by nothing", VigenereLetters(plain, "ZAHRADA"), true, either},
        {"keyword alphabet", KeywordAlphabetLetters(plain, "STAN"), either, true},
        {"keyword alphabet, a key late in the alphabet", KeywordAlphabetLetters(plain, "XY"), either, true},
    };
    for (const Case& c : cases) {
        if (c.periodicShift) {
            EXPECT_EQ(KeySearchMayFind(KeySearch::PeriodicShift, c.text), *c.periodicShift) << c.name;
        }
        if (c.substitution) {
            EXPECT_EQ(KeySearchMayFind(KeySearch::SubstitutionAlphabet, c.text), *c.substitution) << c.name;
        }
        // A search the look turns away finds nothing, at once.
        if (c.periodicShift == false) {
            // An empty optional does not equal false, so the undecided cases do not get here. The
            // command is dereferenced at once, so the name must be a known one.
            EXPECT_TRUE(
                FindKeySearch(KeySearch::PeriodicShift)(*FindCommandByCliName("vigenere"), c.text, 3, {}).empty())
                << c.name;
        }
    }
}

TEST(KeySearches, ReportProgressAndStopWhenCancelled) {
    const std::string cipher = KeywordAlphabetLetters(Texts()[0], "LOUKA");
    // Both searches run on the same keyword cipher. For Vigenère it is the wrong cipher, which
    // does no harm, as the test asks for some answer and not for a certain key.
    for (const bool keyword : {false, true}) {
        std::vector<double> reported;
        SearchControl control;
        // The callback holds a reference to the vector, which is declared inside the loop so that
        // it outlives both calls and starts empty for each search.
        control.progress = [&](double done) { reported.push_back(done); };
        const auto crack = keyword ? CrackKeywordAlphabet(cipher, control) : CrackVigenere(cipher, control);
        ASSERT_TRUE(crack);
        ASSERT_FALSE(reported.empty());
        // Progress may repeat a value but not go back. The first report is already above zero, and
        // the last must say that the work is done.
        EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
        EXPECT_GT(reported.front(), 0.0);
        EXPECT_DOUBLE_EQ(reported.back(), 1.0);

        // The flag is set before the search starts, so a cancelled search must return no key at
        // all rather than the best one so far. The control stores only a pointer, so the flag has
        // to live until the call returns.
        const std::atomic<bool> cancel{true};
        control.cancel = &cancel;
        EXPECT_FALSE(keyword ? CrackKeywordAlphabet(cipher, control) : CrackVigenere(cipher, control));
    }
}

}  // namespace
}  // namespace sifry
