// One row of a library list: a button face (pressed for the bar's current library), the library
// icon, and the library's name, blue for the program's current library.
#pragma once

#include "model/base/draw/device_types.h"

class CKVLibrary;
class CKVMetaDC;

inline constexpr COLORREF kLibraryRowCurrentText = 0x00FF0000;  // blue
inline constexpr COLORREF kLibraryRowText = 0x00000000;

void DrawLibraryRow(CKVMetaDC& port, const RECT& row, const CKVLibrary& library, bool pressed, bool programCurrent);
