// Preference texts are read back at start only up to kMaxPreferenceTextLength characters, so a
// longer one is refused where it was typed instead of being lost at the next start.
#pragma once

#include <cstdint>

class QWidget;

inline constexpr char16_t kSettingTextTooLongMessage[] =
    u"This text is longer than the 127 characters the settings can keep.";

// False, with the message and the item focused with its text selected, when the item's text is
// too long to be kept.
bool CheckSettingTextLength(QWidget& page, int32_t id);
