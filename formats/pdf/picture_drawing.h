// Pictures on an exported page: raster pictures with their shadows, vector pictures played back,
// and metafile, PICT and embedded-object pictures through a temporary vector picture.
#pragma once

class CKVPaint;
class CKVRasterPicture;
class CKVVFPicture;
class ExportDevice;

void DrawRasterPicture(ExportDevice& device, CKVRasterPicture& picture, bool shadow);
// `placed` is the paint that places the picture on the page (the picture itself, or the
// picture it was converted from).
void DrawVectorPicture(ExportDevice& device, CKVVFPicture& picture, CKVPaint& placed);
// A metafile or PICT picture or an embedded object, converted for the drawing and let go.
void DrawConvertedPicture(ExportDevice& device, CKVPaint& paint);
