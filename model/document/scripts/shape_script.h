// The script class SHAPE, through which scripts see every drawable: placement, text, locks,
// attributes, cells by property id, row lists and, on shapes, geometry sections and path steps.
// Changes run in a change scope of the drawable's document and record no undo; refused changes
// leave the model as it was.
#pragma once

#include <cstdint>

// Puts the members of SHAPE into the script class registry (creating the class when missing);
// members already there are left alone.
void RegisterShapeScriptClass();

// The colour word of SETCHARCOLOR: c1 negative gives palette index 0; c1 up to 100 with c2, c3
// and c4 in 0-100 a CMYK colour; c2 and c3 not negative an RGB colour; otherwise palette index
// c1 & 255. The none flag sets bit 31.
uint32_t ScriptCharColorWord(int32_t c1, int32_t c2, int32_t c3, int32_t c4, bool none);
