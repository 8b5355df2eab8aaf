/*
 * Converts the settings to and from a fixed 20-byte record, independent of the machine's byte
 * order and of struct padding. Overlaying encodes the current settings, copies the given bytes
 * over the front and decodes the result, so fields beyond a short input keep their values. The
 * encoder and the decoder must agree on every offset.
 */
#include "app/Setup.h"

#include <algorithm>

TSetup Setup;

namespace {

void PutU32(SetupRecord& out, std::size_t at, std::uint32_t v) {
    // Lowest byte first: 0x80000005 is stored as 05 00 00 80.
    for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t GetU32(const SetupRecord& in, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t(in[at + i]) << (8 * i);
    return v;
}

}  // namespace

SetupRecord EncodeSetup(const TSetup& setup) {
    SetupRecord out{};
    PutU32(out, 0, setup.InputFont);
    PutU32(out, 4, setup.InputColor);
    PutU32(out, 8, setup.OutputFont);
    PutU32(out, 12, setup.OutputColor);
    out[16] = setup.Count;
    out[17] = setup.SkipBlanks ? 1 : 0;
    out[18] = static_cast<unsigned char>(setup.Filler);
    // Filler is carried along so that bytes 18 and 19 survive a load and a save.
    out[19] = static_cast<unsigned char>(setup.Filler >> 8);
    return out;
}

TSetup DecodeSetup(const SetupRecord& in) {
    TSetup setup;
    setup.InputFont = GetU32(in, 0);
    setup.InputColor = GetU32(in, 4);
    setup.OutputFont = GetU32(in, 8);
    setup.OutputColor = GetU32(in, 12);
    setup.Count = in[16];
    setup.SkipBlanks = in[17] != 0;
    setup.Filler = static_cast<std::uint16_t>(in[18] | (in[19] << 8));
    return setup;
}

bool OverlaySetup(TSetup& setup, std::string_view bytes) {
    SetupRecord record = EncodeSetup(setup);
    const std::size_t n = std::min(bytes.size(), kSetupRecordSize);
    std::copy_n(bytes.begin(), n, record.begin());
    // A flag byte that was not replaced keeps the record's own value, which
    // EncodeSetup already wrote as 0 or 1.
    setup = DecodeSetup(record);
    return n == kSetupRecordSize;
}
