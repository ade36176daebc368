// What the colour dialog's number fields accept, and what a refused one tells the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/colors/color_word.h"

// A whole number from least to most, with blanks around it and, where `percent`, a "%" after
// it; nothing for any other text.
std::optional<int> ParseFieldValue(std::u16string_view text, int least, int most, bool percent);

// The message of a refused channel field: what it takes, from its least to its largest value.
std::u16string ColorFieldMessage(KVColorScheme scheme, int channel);
std::u16string TransparencyFieldMessage();
