// The settings record read from arbitrary bytes, as "setup.dat" may hold them.
//
// Properties:
// - a full record decodes and encodes back to the same 20 bytes, except that
//   any non-zero flag byte is written back as 1;
// - a short or long file lays exactly its first min(size, 20) bytes over the
//   record it starts from and reports a full read only for 20 bytes or more;
//   the bytes it does not reach keep the previous record's values.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/settings_record.h"
#include "fuzz_check.h"

namespace {

constexpr std::size_t kFlagOffset = 17;

void CheckDecode(std::string_view bytes) {
    if (bytes.size() < kSettingsRecordSize) return;
    SettingsBytes record{};
    std::copy_n(bytes.begin(), kSettingsRecordSize, record.begin());
    const SettingsRecord setup = DecodeSettings(record);
    SettingsBytes expected = record;
    expected[kFlagOffset] = record[kFlagOffset] != 0 ? 1 : 0;
    FUZZ_CHECK(EncodeSettings(setup) == expected);
    FUZZ_CHECK(setup.skipBlanks == (record[kFlagOffset] != 0));
    FUZZ_CHECK(setup.count == record[16]);
}

void CheckOverlay(std::string_view bytes) {
    // The record the file is laid over: the defaults, or a record taken from
    // the end of the input so that untouched fields are not always defaults.
    SettingsRecord before;
    if (bytes.size() >= 2 * kSettingsRecordSize) {
        SettingsBytes start{};
        std::copy_n(bytes.end() - kSettingsRecordSize, kSettingsRecordSize, start.begin());
        before = DecodeSettings(start);
    }
    SettingsRecord after = before;
    const bool full = OverlaySettings(after, bytes);
    FUZZ_CHECK(full == (bytes.size() >= kSettingsRecordSize));

    const SettingsBytes was = EncodeSettings(before);
    const SettingsBytes now = EncodeSettings(after);
    const std::size_t n = std::min(bytes.size(), kSettingsRecordSize);
    for (std::size_t i = 0; i < kSettingsRecordSize; ++i) {
        if (i >= n) {
            FUZZ_CHECK(now[i] == was[i]);
        } else if (i == kFlagOffset) {
            FUZZ_CHECK(now[i] == (bytes[i] != 0 ? 1 : 0));
        } else {
            FUZZ_CHECK(now[i] == static_cast<unsigned char>(bytes[i]));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckDecode(bytes);
    CheckOverlay(bytes);
    return 0;
}
