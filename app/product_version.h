// The program's product version, as a text and as the number the about box and update checks
// compare: the text with only its first dot kept, read as a decimal number ("2.1.3" is 2.13).
#pragma once

#include <string>
#include <string_view>

// The version text into `text` and as the answer; with `number`, the number too.
std::u16string GetProductVersion(std::u16string& text, double* number = nullptr);
// The number of a version text: every dot after the first one taken out, then its leading
// decimal number read (0 when it starts with none).
double ProductVersionNumber(std::u16string_view text);
