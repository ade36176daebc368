// The drawing of a page's paints onto the device's writer.
#pragma once

class CKVPaintObjContainer;
class ExportDevice;

// Every child of a page or group in list order, bottom first.
void DrawContainer(ExportDevice& device, CKVPaintObjContainer* container);
