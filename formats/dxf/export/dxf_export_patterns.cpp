/*
 * Turns a fill pattern number into a hatch name by a table lookup, with SOLID for any number
 * outside the table.
 */
#include "formats/dxf/export/dxf_export_patterns.h"

#include <array>
#include <cstddef>

namespace {

// The position is the pattern number, so a name inserted midway shifts those after it: 13 gives
// BRICK, 27 gives BOX.
constexpr std::array<const char*, 46> kDxfPatternNames{
    "NONE",           "SOLID",          "LINE",     "LINE",     "ANSI31",   "ANSI31",  "NET",
    "ANSI37",         "AR-SAND",        "AR-SAND",  "SWAMP",    "AR-SAND",  "SQUARE",  "BRICK",
    "AR-HBONE",       "HOUND",          "HOUND",    "GRAVEL",   "HONEY",    "HONEY",   "HONEY",
    "GRAVEL",         "PLAST",          "PLAST",    "ANSI34",   "ANSI34",   "SQUARE",  "BOX",
    "NET",            "NET3",           "ACAD_ISO07W100", "ACAD_ISO07W100", "ANSI32", "ANSI32",
    "ZIGZAG",         "ZIGZAG",         "ACAD_ISO07W100", "ACAD_ISO07W100", "DOTS",
    "ACAD_ISO07W100", "ACAD_ISO07W100", "ACAD_ISO07W100", "ACAD_ISO07W100", "ACAD_ISO07W100",
    "ACAD_ISO07W100", "ACAD_ISO07W100",
};

}  // namespace

const char* DxfHatchPatternName(int32_t fillPattern) {
  // Tested before the cast, which would make -1 a huge index; 45 is the last number looked up, 46
  // already gives SOLID.
  if (fillPattern < 0 || fillPattern >= static_cast<int32_t>(kDxfPatternNames.size())) return "SOLID";
  return kDxfPatternNames[static_cast<size_t>(fillPattern)];
}
