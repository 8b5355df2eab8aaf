// Reads the Rich Text Format that word processors write into a RichDocument.
//
// One pass over the bytes, no recursion: groups keep their state on an
// explicit stack that stops growing at kMaxDepth (deeper groups are still
// balanced, they just share the state of the deepest kept one). Everything the
// document does not show (style sheets, pictures, headers, fields' codes, list
// definitions, any group that starts with \*) is skipped; \bin data is skipped
// by its length, never beyond the end of the input. Bytes of text are read in
// the code page of their font (double-byte ones included), and symbol fonts
// give the characters their pictures mean.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "richtext/code_pages.h"
#include "richtext/rtf.h"
#include "richtext/unicode.h"

namespace sifry {
namespace {

using detail::ByteTable;
using detail::CodePageOfCharset;

constexpr std::size_t kMaxDepth = 1000;
constexpr int kMaxHalfPoints = 3276;  // 1638 pt, the largest size word processors offer
constexpr int kMaxUnicodeSkip = 1 << 16;
constexpr unsigned char kHighAnsi = 1;    // GroupState::charKind after \hich
constexpr unsigned char kDoubleByte = 2;  // after \dbch

enum class Destination : unsigned char { Text, FontTable, ColorTable, Skip };

enum class Word : unsigned char {
    Rtf,
    Ansi,
    AnsiCpg,
    Mac,
    Pc,
    Pca,
    Deff,
    Uc,
    U,
    FontTable,
    ColorTable,
    SkippedDestination,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Hidden,
    Plain,
    CharKind,
    AssociatedFont,
    ForeColor,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    Par,
    Tab,
    Cell,
    Row,
    Character,
};

struct WordInfo {
    Word word;
    char32_t character = 0;  // for Word::Character; for Word::CharKind the kind
};

const std::unordered_map<std::string_view, WordInfo>& WordTable() {
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t = {
            {"rtf", {Word::Rtf}},
            {"ansi", {Word::Ansi}},
            {"ansicpg", {Word::AnsiCpg}},
            {"mac", {Word::Mac}},
            {"pc", {Word::Pc}},
            {"pca", {Word::Pca}},
            {"deff", {Word::Deff}},
            {"uc", {Word::Uc}},
            {"u", {Word::U}},
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColorTable}},
            {"f", {Word::Font}},
            {"fs", {Word::FontSize}},
            {"b", {Word::Bold}},
            {"i", {Word::Italic}},
            {"ulnone", {Word::UnderlineNone}},
            {"v", {Word::Hidden}},
            {"plain", {Word::Plain}},
            {"loch", {Word::CharKind, 0}},
            {"hich", {Word::CharKind, kHighAnsi}},
            {"dbch", {Word::CharKind, kDoubleByte}},
            {"af", {Word::AssociatedFont}},
            {"cf", {Word::ForeColor}},
            {"fcharset", {Word::FontCharset}},
            {"cpg", {Word::FontCodePage}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"par", {Word::Par}},
            {"line", {Word::Par}},
            {"sect", {Word::Par}},
            {"page", {Word::Par}},
            {"tab", {Word::Tab}},
            {"cell", {Word::Cell}},
            {"nestcell", {Word::Cell}},
            {"row", {Word::Row}},
            {"nestrow", {Word::Row}},
            {"emdash", {Word::Character, 0x2014}},
            {"endash", {Word::Character, 0x2013}},
            {"emspace", {Word::Character, ' '}},
            {"enspace", {Word::Character, ' '}},
            {"qmspace", {Word::Character, ' '}},
            {"bullet", {Word::Character, 0x2022}},
            {"lquote", {Word::Character, 0x2018}},
            {"rquote", {Word::Character, 0x2019}},
            {"ldblquote", {Word::Character, 0x201C}},
            {"rdblquote", {Word::Character, 0x201D}},
            {"zwj", {Word::Character, 0x200D}},
            {"zwnj", {Word::Character, 0x200C}},
            {"ltrmark", {Word::Character, 0x200E}},
            {"rtlmark", {Word::Character, 0x200F}},
        };
        // Every kind of underline except "none" underlines.
        for (std::string_view name :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
              "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"}) {
            t.emplace(name, WordInfo{Word::Underline});
        }
        // Destinations whose content is not part of the visible text.
        for (std::string_view name : {"stylesheet",
                                      "info",
                                      "pict",
                                      "header",
                                      "headerl",
                                      "headerr",
                                      "headerf",
                                      "footer",
                                      "footerl",
                                      "footerr",
                                      "footerf",
                                      "listtable",
                                      "listoverridetable",
                                      "list",
                                      "listname",
                                      "leveltext",
                                      "levelnumbers",
                                      "nonesttables",
                                      "generator",
                                      "revtbl",
                                      "rsidtbl",
                                      "xmlnstbl",
                                      "filetbl",
                                      "latentstyles",
                                      "themedata",
                                      "colorschememapping",
                                      "datastore",
                                      "fldinst",
                                      "footnote",
                                      "annotation",
                                      "atnid",
                                      "atnauthor",
                                      "atndate",
                                      "atnref",
                                      "xe",
                                      "tc",
                                      "txe",
                                      "ftnsep",
                                      "ftnsepc",
                                      "ftncn",
                                      "aftnsep",
                                      "aftnsepc",
                                      "aftncn",
                                      "objdata",
                                      "objclass",
                                      "objname",
                                      "nonshppict",
                                      "shpinst",
                                      "sp",
                                      "sn",
                                      "sv",
                                      "do",
                                      "bkmkstart",
                                      "bkmkend",
                                      "pgdsctbl",
                                      "userprops",
                                      "docvar",
                                      "template",
                                      "pntxta",
                                      "pntxtb",
                                      "title",
                                      "subject",
                                      "author",
                                      "operator",
                                      "keywords",
                                      "comment",
                                      "doccomm",
                                      "company",
                                      "category",
                                      "manager",
                                      "hlinkbase",
                                      "private",
                                      "mmathPr",
                                      "protusertbl",
                                      "falt",
                                      "panose"}) {
            t.emplace(name, WordInfo{Word::SkippedDestination});
        }
        return t;
    }();
    return table;
}

struct GroupState {
    Destination destination = Destination::Text;
    int font = -1;  // -1: the document's default font (\deff)
    int halfPoints = 0;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    int unicodeSkip = 1;  // \uc: fallback characters after each \u
    // \loch, \hich or \dbch: which kind of characters the next font words
    // are for, and the font of double-byte characters (\dbch\afN).
    unsigned char charKind = 0;
    int doubleByteFont = -1;
};

// The character formatting of a group in table indexes, cheap to compare.
struct FormatKey {
    int font = -1;
    int halfPoints = 0;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FormatKey&) const = default;
};

struct FontEntry {
    std::string name;  // UTF-8
    int codePage = 0;  // 0: the document's
};

int ClampToInt(long long value, int low, int high) { return static_cast<int>(std::clamp<long long>(value, low, high)); }

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void TrimSpaces(std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, first);
}

class RtfParser {
public:
    RtfParser(std::string_view input, RichDocument& out) : in_(input), out_(out) {}

    // Parses from the opening brace at `start` to the closing brace of the
    // document or the end of the input.
    void Run(std::size_t start);

private:
    GroupState& Top() { return stack_.back(); }
    Destination CurrentDestination() const {
        return overflowSkipDepth_ > 0 ? Destination::Skip : stack_.back().destination;
    }

    void OpenGroup();
    bool CloseGroup();  // false when the document's own group closed
    void ReadControl();
    void ControlWord(std::string_view name, bool hasParam, long long param);
    void ControlSymbol(unsigned char symbol);
    void SetDestination(Destination destination);
    void TextByte(unsigned char byte);
    void EncodedByte(unsigned char byte);
    void FlushPending();
    void FlushLeadByte();
    void UnicodeCharacter(long long value);
    void Put(char32_t c);
    void FlushHighSurrogate();
    void PutInDocument(char32_t c);
    void StartRunIfNeeded();
    // Appends a stretch of ordinary text bytes in one go; false when the next
    // byte needs the general path.
    bool PlainTextSpan();
    void Paragraph();
    void EndRow();
    void CommitFont();
    void CommitColor();
    int CodePage();
    const ByteTable& Table();
    const ByteTable* DoubleByteTable();
    void SetDocumentCodePage(int codePage);
    CharFormat Resolve(const FormatKey& key) const;

    std::string_view in_;
    std::size_t pos_ = 0;
    RichDocument& out_;

    std::vector<GroupState> stack_;
    std::size_t overflowDepth_ = 0;      // groups opened beyond kMaxDepth
    std::size_t overflowSkipDepth_ = 0;  // overflow depth of a skipped destination; 0: none
    std::size_t skipFallback_ = 0;       // fallback characters of a \u still to skip

    int documentCodePage_ = 1252;
    bool documentIsDoubleByte_ = false;
    int defaultFont_ = 0;
    std::unordered_map<int, FontEntry> fonts_;
    std::vector<std::optional<std::uint32_t>> colors_;

    // The font table entry being read.
    int pendingFontNumber_ = -1;
    FontEntry pendingFont_;
    int pendingCharsetCodePage_ = 0;
    int pendingFontCodePage_ = 0;

    // The colour table entry being read.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;

    char32_t pendingHighSurrogate_ = 0;
    // The lead byte of a double-byte character whose trail byte is still to
    // come, and its code page.
    unsigned char pendingLead_ = 0;
    const ByteTable* pendingLeadTable_ = nullptr;
    const ByteTable* pendingLeadFontTable_ = nullptr;  // the font's own table when the lead came
    bool atGroupStart_ = false;                        // nothing read yet in the group just opened
    std::size_t cellEnd_ = SIZE_MAX;                   // text size right after the last \cell's tab

    // The current run's key, valid while haveRun_ (reset when tables change).
    FormatKey runKey_;
    bool haveRun_ = false;

    // The code page of the current font and its table, cached by font number.
    int cachedCodePageFont_ = INT_MIN;
    int cachedCodePage_ = 0;
    const ByteTable* cachedTable_ = nullptr;
};

void RtfParser::Run(std::size_t start) {
    pos_ = start;
    while (pos_ < in_.size()) {
        const auto c = static_cast<unsigned char>(in_[pos_]);
        switch (c) {
            case '{':
                ++pos_;
                skipFallback_ = 0;
                OpenGroup();
                atGroupStart_ = true;
                break;
            case '}':
                ++pos_;
                skipFallback_ = 0;
                if (!CloseGroup()) {
                    pos_ = in_.size();
                }
                break;
            case '\\':
                ReadControl();
                atGroupStart_ = false;
                break;
            case '\r':
            case '\n':
                ++pos_;
                break;
            default:
                atGroupStart_ = false;
                if (PlainTextSpan()) {
                    break;
                }
                ++pos_;
                if (skipFallback_ > 0) {
                    --skipFallback_;
                } else {
                    TextByte(c);
                }
                break;
        }
    }
    if (!stack_.empty()) {
        FlushPending();  // a truncated document
    }
}

void RtfParser::FlushPending() {
    FlushLeadByte();
    FlushHighSurrogate();
}

void RtfParser::FlushLeadByte() {
    if (pendingLead_ != 0) {
        pendingLead_ = 0;
        Put(detail::kReplacementCharacter);
    }
}

void RtfParser::FlushHighSurrogate() {
    if (pendingHighSurrogate_ != 0) {
        pendingHighSurrogate_ = 0;
        Put(detail::kReplacementCharacter);
    }
}

void RtfParser::OpenGroup() {
    if (stack_.empty()) {
        stack_.emplace_back();
        return;
    }
    if (overflowDepth_ > 0 || stack_.size() >= kMaxDepth) {
        ++overflowDepth_;
        return;
    }
    GroupState inner = stack_.back();
    stack_.push_back(inner);
}

bool RtfParser::CloseGroup() {
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        if (overflowSkipDepth_ > overflowDepth_) {
            overflowSkipDepth_ = 0;
        }
        return true;
    }
    if (stack_.size() == 1) {
        FlushPending();  // the document ends
    }
    if (Top().destination == Destination::FontTable) {
        CommitFont();
    } else if (Top().destination == Destination::ColorTable && colorGiven_) {
        CommitColor();
    }
    stack_.pop_back();
    return !stack_.empty();
}

void RtfParser::ReadControl() {
    ++pos_;  // the backslash
    if (pos_ >= in_.size()) {
        return;
    }
    const auto first = static_cast<unsigned char>(in_[pos_]);
    if (IsLetter(first)) {
        const std::size_t nameStart = pos_;
        while (pos_ < in_.size() && IsLetter(static_cast<unsigned char>(in_[pos_]))) {
            ++pos_;
        }
        const std::string_view name = in_.substr(nameStart, pos_ - nameStart);
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && IsDigit(static_cast<unsigned char>(in_[pos_]))) {
            hasParam = true;
            // Saturate: a parameter of any length stays a sane number.
            param = std::min<long long>(param * 10 + (in_[pos_] - '0'), 1LL << 40);
            ++pos_;
        }
        if (negative) {
            param = -param;
        }
        param = std::clamp<long long>(param, INT_MIN, INT_MAX);
        if (pos_ < in_.size() && in_[pos_] == ' ') {
            ++pos_;
        }
        if (name == "bin") {
            // Binary data: skip it, but never past the end of the input.
            const auto length = static_cast<std::size_t>(std::max<long long>(param, 0));
            pos_ += std::min(length, in_.size() - pos_);
            if (skipFallback_ > 0) {
                --skipFallback_;
            }
            return;
        }
        if (skipFallback_ > 0) {
            --skipFallback_;
            return;
        }
        ControlWord(name, hasParam, param);
        return;
    }
    ++pos_;
    if (first == '\'') {
        int value = -1;
        if (pos_ < in_.size() && HexValue(static_cast<unsigned char>(in_[pos_])) >= 0) {
            value = HexValue(static_cast<unsigned char>(in_[pos_++]));
            if (pos_ < in_.size() && HexValue(static_cast<unsigned char>(in_[pos_])) >= 0) {
                value = value * 16 + HexValue(static_cast<unsigned char>(in_[pos_++]));
            }
        }
        if (skipFallback_ > 0) {
            --skipFallback_;
        } else if (value >= 0) {
            EncodedByte(static_cast<unsigned char>(value));
        }
        return;
    }
    if (skipFallback_ > 0) {
        --skipFallback_;
        return;
    }
    ControlSymbol(first);
}

void RtfParser::SetDestination(Destination destination) {
    if (overflowDepth_ > 0) {
        // Past the depth limit the state is shared, so only skipping is tracked.
        if (destination != Destination::Text && overflowSkipDepth_ == 0) {
            overflowSkipDepth_ = overflowDepth_;
        }
        return;
    }
    if (stack_.size() <= 1) {
        return;  // the document's own group is never a destination
    }
    if (destination == Destination::FontTable) {
        pendingFontNumber_ = -1;
        pendingFont_ = {};
    } else if (destination == Destination::ColorTable) {
        colorGiven_ = false;
    }
    Top().destination = destination;
}

void RtfParser::ControlWord(std::string_view name, bool hasParam, long long param) {
    const Destination destination = CurrentDestination();
    if (destination == Destination::Skip) {
        return;
    }
    const auto& table = WordTable();
    const auto found = table.find(name);
    if (found == table.end()) {
        return;
    }
    const WordInfo info = found->second;
    const bool on = !hasParam || param != 0;
    GroupState& g = Top();
    switch (info.word) {
        case Word::Rtf:
            break;
        case Word::Plain:
            g.font = -1;
            g.halfPoints = 0;
            g.color = 0;
            g.bold = g.italic = g.underline = g.hidden = false;
            g.charKind = 0;
            g.doubleByteFont = -1;
            break;
        case Word::CharKind:
            g.charKind = static_cast<unsigned char>(info.character);
            break;
        case Word::AssociatedFont:
            if (g.charKind == kDoubleByte) {
                g.doubleByteFont = static_cast<int>(std::max<long long>(param, 0));
            }
            break;
        case Word::Ansi:
            SetDocumentCodePage(1252);
            break;
        case Word::AnsiCpg:
            if (hasParam && param > 0) {
                SetDocumentCodePage(static_cast<int>(param));
            }
            break;
        case Word::Mac:
            SetDocumentCodePage(10000);  // Mac Roman
            break;
        case Word::Pc:
            SetDocumentCodePage(437);
            break;
        case Word::Pca:
            SetDocumentCodePage(850);
            break;
        case Word::Deff:
            defaultFont_ = static_cast<int>(std::max<long long>(param, 0));
            cachedCodePageFont_ = INT_MIN;
            haveRun_ = false;
            break;
        case Word::Uc:
            g.unicodeSkip = ClampToInt(param, 0, kMaxUnicodeSkip);
            break;
        case Word::U:
            UnicodeCharacter(hasParam ? param : 0);
            skipFallback_ = static_cast<std::size_t>(g.unicodeSkip);
            break;
        case Word::FontTable:
            SetDestination(Destination::FontTable);
            break;
        case Word::ColorTable:
            SetDestination(Destination::ColorTable);
            break;
        case Word::SkippedDestination:
            SetDestination(Destination::Skip);
            break;
        case Word::Font:
            if (destination == Destination::FontTable) {
                if (!pendingFont_.name.empty()) {
                    CommitFont();
                }
                pendingFontNumber_ = static_cast<int>(std::max<long long>(param, 0));
            } else {
                g.font = static_cast<int>(std::max<long long>(param, 0));
                if (g.charKind == kDoubleByte) {
                    g.doubleByteFont = g.font;
                }
            }
            break;
        case Word::FontCharset:
            if (destination == Destination::FontTable) {
                pendingCharsetCodePage_ = CodePageOfCharset(static_cast<int>(param));
            }
            break;
        case Word::FontCodePage:
            if (destination == Destination::FontTable && param > 0) {
                pendingFontCodePage_ = static_cast<int>(param);
            }
            break;
        case Word::Red:
        case Word::Green:
        case Word::Blue:
            if (destination == Destination::ColorTable) {
                const int value = ClampToInt(param, 0, 255);
                (info.word == Word::Red ? red_ : info.word == Word::Green ? green_ : blue_) = value;
                colorGiven_ = true;
            }
            break;
        case Word::FontSize:
            g.halfPoints = ClampToInt(param, 0, kMaxHalfPoints);
            break;
        case Word::Bold:
            g.bold = on;
            break;
        case Word::Italic:
            g.italic = on;
            break;
        case Word::Underline:
            g.underline = on;
            break;
        case Word::UnderlineNone:
            g.underline = false;
            break;
        case Word::Hidden:
            g.hidden = on;
            break;
        case Word::ForeColor:
            g.color = ClampToInt(param, 0, INT_MAX);
            break;
        case Word::Par:
            Paragraph();
            break;
        case Word::Tab:
            Put('\t');
            break;
        case Word::Cell:
            Put('\t');
            if (destination == Destination::Text && !g.hidden) {
                cellEnd_ = out_.text.size();
            }
            break;
        case Word::Row:
            EndRow();
            break;
        case Word::Character:
            Put(info.character);
            break;
    }
}

void RtfParser::ControlSymbol(unsigned char symbol) {
    switch (symbol) {
        case '\\':
        case '{':
        case '}':
            if (pendingLead_ != 0) {
                EncodedByte(symbol);  // the trail byte of a double-byte character
            } else {
                Put(symbol);
            }
            break;
        case '~':
            Put(0x00A0);
            break;
        case '_':
            Put('-');
            break;
        case '*':
            // Marks a destination a reader may skip, but only as the first
            // thing in a group; elsewhere it says nothing.
            if (atGroupStart_) {
                SetDestination(Destination::Skip);
            }
            break;
        case '\r':
        case '\n':
            Paragraph();
            break;
        default:
            break;  // \- (optional hyphen), \: and \| show nothing
    }
}

void RtfParser::Paragraph() {
    if (CurrentDestination() == Destination::Text) {
        Put('\n');
    }
}

void RtfParser::EndRow() {
    if (CurrentDestination() != Destination::Text || Top().hidden) {
        return;
    }
    // A row's last cell ends the line instead of adding a tab.
    if (cellEnd_ == out_.text.size() && !out_.text.empty() && out_.text.back() == '\t') {
        out_.text.back() = '\n';
    } else {
        Put('\n');
    }
}

void RtfParser::TextByte(unsigned char byte) {
    const Destination destination = CurrentDestination();
    if (destination == Destination::Skip) {
        return;
    }
    if (byte == ';' && destination == Destination::FontTable) {
        CommitFont();
        return;
    }
    if (byte == ';' && destination == Destination::ColorTable) {
        CommitColor();
        return;
    }
    if (byte < 0x20) {
        if (byte == '\t') {
            Put('\t');
        }
        return;  // other control bytes are not text in RTF
    }
    EncodedByte(byte);
}

void RtfParser::EncodedByte(unsigned char byte) {
    const Destination destination = CurrentDestination();
    if (destination == Destination::Skip || destination == Destination::ColorTable) {
        return;
    }
    const ByteTable& fontTable = Table();
    if (pendingLead_ != 0) {
        if (pendingLeadFontTable_ == &fontTable) {
            const unsigned lead = pendingLead_;
            pendingLead_ = 0;
            Put(pendingLeadTable_->pairs[lead * 256 + byte]);
            return;
        }
        FlushLeadByte();  // the font changed between the two bytes
    }
    const ByteTable* table = &fontTable;
    if (byte >= 0x80 && !fontTable.hasLeadBytes) {
        // In a document written in a double-byte code page, a lead byte in
        // a single-byte font starts a character of the double-byte font,
        // unless the writer said the byte is single (\hich).
        if (const ByteTable* wide = DoubleByteTable(); wide != nullptr && wide->characters[byte] == detail::kLeadByte) {
            table = wide;
        }
    }
    const char32_t c = table->characters[byte];
    if (c == detail::kLeadByte) {
        pendingLead_ = byte;
        pendingLeadTable_ = table;
        pendingLeadFontTable_ = &fontTable;
        return;
    }
    Put(c);
}

const ByteTable* RtfParser::DoubleByteTable() {
    if (CurrentDestination() != Destination::Text || Top().charKind == kHighAnsi) {
        return nullptr;
    }
    const ByteTable& document = detail::ByteTableOf(documentCodePage_);
    if (!document.hasLeadBytes) {
        return nullptr;
    }
    if (Top().doubleByteFont >= 0) {
        const auto font = fonts_.find(Top().doubleByteFont);
        if (font != fonts_.end() && font->second.codePage > 0) {
            const ByteTable& own = detail::ByteTableOf(font->second.codePage);
            if (own.hasLeadBytes) {
                return &own;
            }
        }
    }
    return &document;
}

void RtfParser::SetDocumentCodePage(int codePage) {
    documentCodePage_ = codePage;
    cachedCodePageFont_ = INT_MIN;
    documentIsDoubleByte_ = detail::ByteTableOf(codePage).hasLeadBytes;
}

void RtfParser::UnicodeCharacter(long long value) {
    // \u takes a signed 16-bit number; negative values stand for U+8000..U+FFFF.
    if (value < 0 && value >= -32768) {
        value += 65536;
    }
    if (value < 0 || value > 0xFFFF) {
        Put(detail::kReplacementCharacter);
        return;
    }
    // Symbol fonts give their signs as private-use characters U+F020..U+F0FF,
    // in their own font or in a Western one; text in another code page (our
    // own files among them) keeps them as they are.
    const int codePage = CodePage();
    const char32_t c = codePage < 0 || codePage == 1252
                           ? detail::SymbolFontCharacter(codePage, static_cast<char32_t>(value))
                           : static_cast<char32_t>(value);
    if (c >= 0xD800 && c <= 0xDBFF) {
        FlushHighSurrogate();
        pendingHighSurrogate_ = c;
        return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF && pendingHighSurrogate_ != 0) {
        const char32_t combined = 0x10000 + ((pendingHighSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
        pendingHighSurrogate_ = 0;
        Put(combined);
        return;
    }
    Put(c);
}

void RtfParser::Put(char32_t c) {
    FlushLeadByte();       // one not followed by its trail byte
    FlushHighSurrogate();  // one not followed by its low half
    if (detail::IsSurrogate(c) || c > 0x10FFFF) {
        c = detail::kReplacementCharacter;
    }
    switch (CurrentDestination()) {
        case Destination::Text:
            if (c != 0 && c != '\r' && !Top().hidden) {
                PutInDocument(c);
            }
            break;
        case Destination::FontTable:
            if (c >= 0x20) {
                detail::AppendUtf8(pendingFont_.name, c);
            }
            break;
        case Destination::ColorTable:
        case Destination::Skip:
            break;
    }
}

bool RtfParser::PlainTextSpan() {
    if (skipFallback_ > 0 || pendingHighSurrogate_ != 0 || pendingLead_ != 0 ||
        CurrentDestination() != Destination::Text || Top().hidden) {
        return false;
    }
    const ByteTable& table = Table();
    if (table.hasLeadBytes) {
        return false;  // double-byte text goes byte by byte
    }
    std::size_t end = pos_;
    while (end < in_.size()) {
        const auto c = static_cast<unsigned char>(in_[end]);
        // A high byte of a double-byte document may start a double-byte character.
        if (c == '{' || c == '}' || c == '\\' || c < 0x20 || (c >= 0x80 && documentIsDoubleByte_)) {
            break;
        }
        ++end;
    }
    if (end == pos_) {
        return false;
    }
    StartRunIfNeeded();
    const std::size_t count = end - pos_;
    const std::size_t at = out_.text.size();
    out_.text.resize(at + count);
    char32_t* target = out_.text.data() + at;
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = table.characters[static_cast<unsigned char>(in_[pos_ + i])];
    }
    out_.runs.back().length += count;
    pos_ = end;
    return true;
}

void RtfParser::PutInDocument(char32_t c) {
    StartRunIfNeeded();
    out_.text.push_back(c);
    ++out_.runs.back().length;
}

void RtfParser::StartRunIfNeeded() {
    const GroupState& g = Top();
    const FormatKey key{g.font, g.halfPoints, g.color, g.bold, g.italic, g.underline};
    if (!haveRun_ || key != runKey_) {
        CharFormat format = Resolve(key);
        const bool continues = !out_.runs.empty() && out_.runs.back().format == format &&
                               out_.runs.back().start + out_.runs.back().length == out_.text.size();
        if (!continues) {
            out_.runs.push_back(FormatRun{out_.text.size(), 0, std::move(format)});
        }
        runKey_ = key;
        haveRun_ = true;
    }
}

void RtfParser::CommitFont() {
    pendingLead_ = 0;  // a lead byte at the end of a name has no trail byte
    TrimSpaces(pendingFont_.name);
    if (pendingFontNumber_ >= 0 && !pendingFont_.name.empty()) {
        // A symbol font is known by its \fcharset2, or by its name when it
        // claims no code page other than the Western one; the name tells
        // which symbol font it is.
        const int declared = pendingFontCodePage_ != 0 ? pendingFontCodePage_ : pendingCharsetCodePage_;
        const int byName = detail::CodePageOfFontName(pendingFont_.name);
        const bool mayBeSymbols = declared == 0 || declared == 1252 || declared == detail::kSymbolFont;
        pendingFont_.codePage = byName != 0 && mayBeSymbols ? byName : declared;
        fonts_[pendingFontNumber_] = std::move(pendingFont_);
        haveRun_ = false;
        cachedCodePageFont_ = INT_MIN;
    }
    pendingFontNumber_ = -1;
    pendingFont_ = {};
    pendingCharsetCodePage_ = 0;
    pendingFontCodePage_ = 0;
}

void RtfParser::CommitColor() {
    if (colorGiven_) {
        colors_.push_back(static_cast<std::uint32_t>((red_ << 16) | (green_ << 8) | blue_));
    } else {
        colors_.push_back(std::nullopt);  // "auto": the default text colour
    }
    red_ = green_ = blue_ = 0;
    colorGiven_ = false;
    haveRun_ = false;
}

int RtfParser::CodePage() {
    if (CurrentDestination() == Destination::FontTable) {
        // A font's name is in its own code page; a symbol font's in the document's.
        const int own = pendingFontCodePage_ != 0 ? pendingFontCodePage_ : pendingCharsetCodePage_;
        return own > 0 ? own : documentCodePage_;
    }
    const int font = Top().font < 0 ? defaultFont_ : Top().font;
    if (font != cachedCodePageFont_) {
        const auto found = fonts_.find(font);
        const int own = found != fonts_.end() ? found->second.codePage : 0;
        cachedCodePage_ = own != 0 ? own : documentCodePage_;
        cachedCodePageFont_ = font;
        cachedTable_ = &detail::ByteTableOf(cachedCodePage_);
    }
    return cachedCodePage_;
}

const ByteTable& RtfParser::Table() {
    if (CurrentDestination() == Destination::FontTable) {
        return detail::ByteTableOf(CodePage());
    }
    CodePage();
    return *cachedTable_;
}

CharFormat RtfParser::Resolve(const FormatKey& key) const {
    CharFormat format;
    const auto font = fonts_.find(key.font < 0 ? defaultFont_ : key.font);
    if (font != fonts_.end()) {
        format.fontFamily = font->second.name;
    }
    format.halfPoints = key.halfPoints;
    format.bold = key.bold;
    format.italic = key.italic;
    format.underline = key.underline;
    // \cf0 is the default colour whatever the table's first entry says.
    if (key.color > 0 && static_cast<std::size_t>(key.color) < colors_.size()) {
        format.color = colors_[static_cast<std::size_t>(key.color)];
    }
    return format;
}

// Where the document starts: "{\rtf" after optional blanks.
std::optional<std::size_t> FindRtfStart(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) {
        ++i;
    }
    const std::string_view magic = "{\\rtf";
    if (bytes.substr(i, magic.size()) != magic) {
        return std::nullopt;
    }
    const std::size_t after = i + magic.size();
    if (after < bytes.size() && IsLetter(static_cast<unsigned char>(bytes[after]))) {
        return std::nullopt;  // some other control word, e.g. "{\rtfx"
    }
    return i;
}

}  // namespace

bool LooksLikeRtf(std::string_view bytes) { return FindRtfStart(bytes).has_value(); }

Outcome<RichDocument> ReadRtf(std::string_view bytes) {
    const auto start = FindRtfStart(bytes);
    if (!start) {
        return Failure{"Not a Rich Text Format document", std::nullopt};
    }
    RichDocument document;
    RtfParser parser(bytes, document);
    parser.Run(*start);
    return document;
}

}  // namespace sifry
