// What a command row writes into the output panel for a text, as the
// handout tests lay it out: a count of 3 (within the dialog's range) and
// the key KLIC where the row takes them.
#pragma once

#include <algorithm>
#include <string_view>

#include "ciphers/commands.h"
#include "ciphers/panel_model.h"

namespace sifry {

inline Text OutputOfRow(const CipherCommand& row, std::string_view plain) {
    CommandParams params;
    params.count = row.dialog ? std::min(3, row.dialog->maxValue) : 1;
    params.key = "KLIC";
    PanelModel panel;
    Deliver(RunCommand(row, plain, params), panel);
    return panel.text();
}

}  // namespace sifry
