// Commands the program shows but cannot carry out yet: the user is told so, once per choice and
// by name, instead of nothing happening.
#pragma once

#include <cstdint>
#include <string>

class CKVSMenuBar;

// The command's name as its menu row shows it, without the mnemonic mark and the shortcut: the row
// just chosen, else the first row of the menu bar with the command, else the command's tool tip;
// empty when nothing names it.
std::u16string CommandLabel(uint32_t id, const CKVSMenuBar* menuBar, const std::u16string& commandString);
// "\"LABEL\" is not available yet."
std::u16string NotAvailableText(const std::u16string& label);
// Says it in one message box and appends the same line to the program's log.
void ReportCommandNotAvailable(const std::u16string& label);
