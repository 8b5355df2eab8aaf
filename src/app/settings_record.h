// The settings record kept in "setup.dat": the panels' colours and font
// slots and the parameter dialog's last count and check box, and after the
// record the dialog's last key word. Pure data and byte layout; reading and
// writing the file lives in settings_file.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ciphers/text.h"

// The colour value of the system window colour, the panels' initial colour.
constexpr std::uint32_t kSystemWindowColor = 0x80000005u;

struct SettingsRecord {
    std::uint32_t inputFont = 0;
    std::uint32_t inputColor = kSystemWindowColor;
    std::uint32_t outputFont = 0;
    std::uint32_t outputColor = kSystemWindowColor;
    std::uint8_t count = 1;
    bool skipBlanks = true;
    std::uint16_t filler = 0;
    // Not part of the 20-byte record: the key word, code page 1250, kept
    // after it in the file (see EncodeSettingsFile).
    sifry::Text key;
};

constexpr std::size_t kSettingsRecordSize = 20;
using SettingsBytes = std::array<unsigned char, kSettingsRecordSize>;

// The 20 bytes of the record, little-endian.
SettingsBytes EncodeSettings(const SettingsRecord& setup);

// The record read back from 20 bytes; a non-zero flag byte reads as ticked.
SettingsRecord DecodeSettings(const SettingsBytes& bytes);

// Lays the bytes of a (possibly short) file over the start of the record:
// a file of 17 bytes replaces everything up to count, one of 18 or 19 also
// skipBlanks. Bytes past the record are ignored. Returns true when the whole
// record was replaced.
bool OverlaySettings(SettingsRecord& setup, std::string_view bytes);

// The longest key word the file keeps.
constexpr std::size_t kMaxSavedKeySize = 255;

// The whole file: the 20-byte record, then, for a key of 1..kMaxSavedKeySize
// bytes, one byte with the key's length and the key itself. Without a key
// the file is the bare record it always was; a reader that takes only the
// record passes over the key part.
sifry::Text EncodeSettingsFile(const SettingsRecord& setup);

// The key part of a whole file: none when the file is no longer than the
// record, or when its part is not a length byte of 1 or more followed by
// exactly that many bytes, none of them NUL, CR or LF.
std::optional<sifry::Text> KeyAfterRecord(std::string_view fileBytes);

// The dialog's count as the record stores it: its low 8 bits.
constexpr std::uint8_t CountByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// The one settings record of the program.
extern SettingsRecord savedSettings;
