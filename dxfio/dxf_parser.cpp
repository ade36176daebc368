// The DXF parser's entry points: one parser per process, fed the file in chunks.
#include "dxfio/dxfio.h"

extern "C" {

int DXF_InitParserHandlers(const TCallbackDxfParserHandlers*) { return 0; }
int DXF_ParseBuffer(char*, int, int) { return -1; }
void DXF_EndParse(void) {}
const DxfHeader* DXF_GetDxfHeader(void) { return nullptr; }
void DXF_SetParseParams(const int*) {}
TCallbackDxfParserHandlers* DXF_GetDefaultParserHandlers(void) { return nullptr; }
const int32_t* DxfGetContext(void) { return nullptr; }
const unsigned char* GetACADPalette(void) { return nullptr; }

}  // extern "C"

void DXF_SetDefaultParserHandlers(const TCallbackDxfParserHandlers*) {}
