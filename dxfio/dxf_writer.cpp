// The DXF writer's entry points: one output context per written file.
#include "dxfio/dxfio.h"

extern "C" {

// Neither argument is read and no file is touched. The result is null for any path, and the calls
// below accept it because none of them looks at its context.
DxfOutputContext* DxfCreateDC(const char*, int) { return nullptr; }
int DxfIsValid(DxfOutputContext*) { return 0; }
int DxfWriteHeader(DxfOutputContext*, const DxfExtentsDesc*) { return 0; }
int DxfWriteClassesDump(DxfOutputContext*) { return 0; }
void DxfSetWH(DxfOutputContext*, double, double) {}
int DxfWriteTablesDump(DxfOutputContext*) { return 0; }
int DxfWriteBlocksDump(DxfOutputContext*) { return 0; }
int DxfBeginEntitiesSection(DxfOutputContext*) { return 0; }
int DxfDrawLine(DxfOutputContext*, const DxfLineDesc*) { return 0; }
int DxfDrawPolyline(DxfOutputContext*, const DxfLineDesc*, const double*, int) { return 0; }
int DxfDrawText(DxfOutputContext*, const DxfTextDesc*) { return 0; }
int DxfDrawHatch(DxfOutputContext*, const DxfHatchDesc*) { return 0; }
int DxfEndEntitiesSection(DxfOutputContext*) { return 0; }
int DxfWriteObjectsDump(DxfOutputContext*) { return 0; }
void DxfAddStyleDesc(DxfOutputContext*, int, const char*, const char*) {}
// Gives 0 for a null context as well; DxfCreateDC allocates nothing, so there is nothing to free.
int DxfReleaseDC(DxfOutputContext*) { return 0; }

}  // extern "C"
