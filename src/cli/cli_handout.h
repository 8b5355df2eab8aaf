// sifry-cli --handout FILE: the output panel as a printable handout (PDF,
// SVG or PNG by the file's extension) instead of text on standard output.
#pragma once

#include <string>
#include <string_view>

#include "frontend/panel_command.h"
#include "handout/layout.h"

namespace sifry::cli {

struct HandoutRequest {
    std::string path;
    handout::SheetOptions sheet;
    bool titleGiven = false;  // --title; without it the command's caption
};

// Lays the output out and writes the file atomically. What the sheet could
// not show as given goes to errFd, one line each; so does the reason when
// the handout cannot be made or written. Returns the exit status (0 or 1).
// `command` is what ran into the output panel; none for the solver.
int WriteHandoutFile(const HandoutRequest& request, const frontend::PanelCommand* command,
                     std::string_view outputPanelText, std::string_view inputPanelText, int errFd);

}  // namespace sifry::cli
