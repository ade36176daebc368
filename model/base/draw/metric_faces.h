// The faces installed in place of the Windows faces documents name: each listed face is drawn and
// measured with a Liberation family of the same metrics (the fonts-liberation2 package), so text
// lays out as it did where the document was made.
#pragma once

#include <string>
#include <string_view>

// The installed family for a face: a listed Windows face (matched without regard to ASCII
// case) gives its metric-compatible family, any other face is answered unchanged.
std::u16string MetricCompatibleFace(std::u16string_view face);
