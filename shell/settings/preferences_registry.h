// Reading and writing the preferences record in its five settings sections.
#pragma once

#include <cstddef>
#include <string>

class CKVPreferences;
class CKVSettingsWriteReporter;

namespace kvplatform {
class SettingsStore;
}

// The longest text a preference keeps: a longer one is not read back.
inline constexpr size_t kMaxPreferenceTextLength = 127;

// The two preferences kept outside the record.
struct KVPreferencesExtras {
  std::u16string startTemplatePage;  // the template gallery's category at open
  bool useWysiwyg = true;            // read at start, never written
};

// A missing section or value, a value of the wrong size or a text longer than 127 characters
// leaves its field as it was.
void ReadPreferences(const kvplatform::SettingsStore& store, CKVPreferences& preferences,
                     KVPreferencesExtras& extras);
// Writes every field; a failed write goes to `reporter` and the answer is false.
bool WritePreferences(kvplatform::SettingsStore& store, const CKVPreferences& preferences,
                      const KVPreferencesExtras& extras, CKVSettingsWriteReporter& reporter);
