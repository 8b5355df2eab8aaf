/*
 * Turns the settings record into its 20 bytes and back, and places the key word after them.
 * EncodeSettings and DecodeSettings use the same offsets, so a field moved in one must move in the
 * other. OverlaySettings runs through both: it encodes the current record, covers its start with
 * the file's bytes and decodes the mix, so fields the file does not reach keep their values.
 */
#include "app/settings_record.h"

#include <algorithm>

SettingsRecord savedSettings;

namespace {

// Writes the low byte first whatever the machine's own byte order: 0x80000005 becomes 05 00 00 80.
void PutU32(SettingsBytes& out, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t GetU32(const SettingsBytes& in, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t(in[at + i]) << (8 * i);
    return v;
}

}  // namespace

SettingsBytes EncodeSettings(const SettingsRecord& setup) {
    SettingsBytes out{};
    PutU32(out, 0, setup.inputFont);
    PutU32(out, 4, setup.inputColor);
    PutU32(out, 8, setup.outputFont);
    PutU32(out, 12, setup.outputColor);
    out[16] = setup.count;
    out[17] = setup.skipBlanks ? 1 : 0;
    out[18] = static_cast<unsigned char>(setup.filler);
    out[19] = static_cast<unsigned char>(setup.filler >> 8);
    return out;
}

SettingsRecord DecodeSettings(const SettingsBytes& in) {
    SettingsRecord setup;
    setup.inputFont = GetU32(in, 0);
    setup.inputColor = GetU32(in, 4);
    setup.outputFont = GetU32(in, 8);
    setup.outputColor = GetU32(in, 12);
    setup.count = in[16];
    setup.skipBlanks = in[17] != 0;
    setup.filler = static_cast<std::uint16_t>(in[18] | (in[19] << 8));
    return setup;
}

bool OverlaySettings(SettingsRecord& setup, std::string_view bytes) {
    SettingsBytes record = EncodeSettings(setup);
    const std::size_t n = std::min(bytes.size(), kSettingsRecordSize);
    std::copy_n(bytes.begin(), n, record.begin());
    // A flag byte that was not replaced keeps the record's own value, which
    // EncodeSettings already wrote as 0 or 1.
    setup = DecodeSettings(record);
    return n == kSettingsRecordSize;
}

sifry::Text EncodeSettingsFile(const SettingsRecord& setup) {
    const SettingsBytes record = EncodeSettings(setup);
    sifry::Text file(record.begin(), record.end());
    // A longer key would not fit the single length byte, so it is left out whole, not cut.
    if (setup.key.empty() || setup.key.size() > kMaxSavedKeySize) return file;
    file += static_cast<char>(setup.key.size());
    file += setup.key;
    return file;
}

std::optional<sifry::Text> KeyAfterRecord(std::string_view fileBytes) {
    if (fileBytes.size() <= kSettingsRecordSize) return std::nullopt;
    const std::string_view part = fileBytes.substr(kSettingsRecordSize);
    const std::size_t size = static_cast<unsigned char>(part.front());
    // The length must account for every byte left: 3 followed by "abc" passes, 3 followed by "ab"
    // or "abcd" gives none.
    if (size == 0 || part.size() != 1 + size) return std::nullopt;
    const std::string_view key = part.substr(1);
    // The explicit length 3 matters: without it the literal would end at its leading NUL and
    // nothing would be searched for.
    if (key.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) return std::nullopt;
    return sifry::Text(key);
}
