// The walk over a page's paints before anything is drawn: each paint, or the part of it that
// needs a resource, goes to the device's collectors in the order the page drawing meets them.
#pragma once

class CKVPaint;
class CKVPaintObjContainer;
class ExportDevice;

// Every child of a page or group in list order; null collects nothing.
void CollectContainer(ExportDevice& device, CKVPaintObjContainer* container);
// visible: the paint's parents are all on visible layers.
void CollectPaint(ExportDevice& device, CKVPaint* paint, bool visible = true);
