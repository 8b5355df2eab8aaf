// The window's own controls for each cipher command, keyed by the command's
// CLI name: the handler, its menu item and its tool button. Everything else
// about a command is its row in the command table.
#pragma once

#include <string_view>

#include "ciphers/commands.h"

struct CipherControls {
    const char* cliName;
    const char* handler;      // e.g. "Posunznak1Click"
    const char* menuItem;     // e.g. "Posunznak1"
    const char* toolButton;   // e.g. "ToolButton4"
    bool toolButtonForwards;  // the button has a small handler of its own that calls `handler`
};

inline constexpr CipherControls kCipherControls[] = {
    {"morse", "LatinMorse1Click", "LatinMorse1", "ToolButton1", true},
    {"unmorse", "MorseLatin1Click", "MorseLatin1", "ToolButton2", true},
    {"reverse", "extpozptku1Click", "extpozptku1", "ToolButton3", true},
    {"swap", "Vzmnnsousednchznak1Click", "Vzmnnsousednchznak1", "ToolButton15", true},
    {"shift", "Posunznak1Click", "Posunznak1", "ToolButton4", true},
    {"pad", "Proloitnhodznakem1Click", "Proloitnhodznakem1", "ToolButton5", true},
    {"interleave", "Prolozeniznakuznakem1Click", "Prolozeniznakuznakem1", "ToolButton16", true},
    {"skip", "Vymantznak1Click", "Vymantznak1", "ToolButton9", true},
    {"neighbours", "Nahrazensousednmiznakyabecedy1Click", "Nahrazensousednmiznakyabecedy1", "ToolButton17", true},
    {"columns", "Spirla1Click", "Spirla1", "ToolButton11", true},
    {"columns-alt", "Sloupcedolunahoru1Click", "Sloupcedolunahoru1", "ToolButton12", true},
    {"rows-lr", "Radkydoravadoleva1Click", "Radkydoravadoleva1", "ToolButton13", true},
    {"rows-rl", "dkydolevadoprava1Click", "dkydolevadoprava1", "ToolButton14", true},
    {"spiral", "Spirla2Click", "Spirla2", "ToolButton18", false},
    {"numbers", "Nahrazenpsmenzaslovabeced1Click", "Nahrazenpsmenzaslovabeced1", "ToolButton19", false},
    {"sets", "ToolButton21Click", "Rozdlenpsmentextudonmnoin1", "ToolButton21", false},
};

// The controls of a command of the table; every command has them.
inline const CipherControls& ControlsOf(const sifry::CipherCommand& command) {
    for (const CipherControls& controls : kCipherControls)
        if (std::string_view(controls.cliName) == command.cliName) return controls;
    return kCipherControls[0];  // not reached: the window's table covers every row
}
