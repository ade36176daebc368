// The settings part of "-Unregister": the program's settings key goes, and the maker's key with it
// when nothing else is left there.
#pragma once

namespace kvplatform {
class SettingsStore;
}

// True when the settings are gone afterwards and the store saved that.
bool RemoveApplicationSettings(kvplatform::SettingsStore& store);
