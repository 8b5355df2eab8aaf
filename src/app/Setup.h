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

struct TSetup {
    std::uint32_t InputFont = 0;
    std::uint32_t InputColor = kSystemWindowColor;
    std::uint32_t OutputFont = 0;
    std::uint32_t OutputColor = kSystemWindowColor;
    std::uint8_t Count = 1;
    bool SkipBlanks = true;
    std::uint16_t Filler = 0;
};

constexpr std::size_t kSetupRecordSize = 20;
using SetupRecord = std::array<unsigned char, kSetupRecordSize>;

// The 20 bytes of the record, little-endian.
SetupRecord EncodeSetup(const TSetup& setup);

// The record read back from 20 bytes; a non-zero flag byte reads as ticked.
TSetup DecodeSetup(const SetupRecord& bytes);

// Lays the bytes of a (possibly short) file over the start of the record:
// a file of 17 bytes replaces everything up to Count, one of 18 or 19 also
// SkipBlanks. Bytes past the record are ignored. Returns true when the whole
// record was replaced.
bool OverlaySetup(TSetup& setup, std::string_view bytes);

// The dialog's count as the record stores it: its low 8 bits.
constexpr std::uint8_t CountByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// The one settings record of the program.
extern TSetup Setup;
