// The settings record kept in "setup.dat": the panels' colours and font
// slots and the parameter dialog's last count and check box. Pure data and
// byte layout; reading and writing the file lives in SetupFile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// The dialog's count as the record stores it: its low 8 bits.
constexpr std::uint8_t CountByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// The one settings record of the program.
extern SettingsRecord savedSettings;
