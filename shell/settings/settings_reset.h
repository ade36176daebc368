// The settings version of the stored bar layout, and the reset of the settings to the program's
// defaults.
#pragma once

#include <string>
#include <string_view>

class CKVSettingsWriteReporter;

namespace kvplatform {
class SettingsStore;
}

struct KVSettingsVersionState {
  bool current = false;      // the stored version belongs to this program's layout
  bool lowWordZero = false;  // its low 16 bits are zero
};

// Both answers stay false when the section or the value is missing.
KVSettingsVersionState ReadSettingsVersion(const kvplatform::SettingsStore& store);
// False, and told to `reporter`, when the store could not save it.
bool WriteSettingsVersion(kvplatform::SettingsStore& store, CKVSettingsWriteReporter& reporter);

// What asks for a reset at start or while the program runs, besides a missing or outdated layout.
struct KVSettingsResetRequest {
  bool controlKeyHeld = false;      // Ctrl held while the program starts
  bool resetSwitch = false;         // "--reset-settings" on the command line
  bool workspaceResetFlag = false;  // the customisation dialog's reset-all
};

bool IsSettingsResetWanted(const kvplatform::SettingsStore& store, const KVSettingsResetRequest& request);

// Replaces the bar layout section with the defaults and imports the rest of the default text over
// the other sections (values it does not name survive). The new settings are built in memory first
// and swapped in as one save; if building or saving fails, the store keeps its earlier settings and
// `error` says why.
bool ResetSettingsToDefaults(kvplatform::SettingsStore& store, std::string_view defaultsText,
                             std::u16string* error);

// The workspace's reset step: resets with the program's defaults when one of the reasons holds.
// Answers whether the settings are usable as they are afterwards (false only for a failed reset).
bool ResetSettingsIfWanted(kvplatform::SettingsStore& store, const KVSettingsResetRequest& request,
                           std::u16string* error);
