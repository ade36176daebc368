// What part of the model an image export shows and at what scale: the page, its objects or a
// view's selection, as an extent in the transform's model units, with the transform scaled so
// that a fitted picture comes out at the asked pixel size.
#pragma once

#include <vector>

#include "formats/export/image_export_options.h"
#include "model/base/geometry/plane_geometry.h"

class CKVDocument;
class CKVPaint;
class CKVTool;
class CKVView;

// An extent that holds nothing: every union with it gives the other extent.
KV_DRECT EmptyExportExtent();
bool IsEmptyExportExtent(const KV_DRECT& extent);
void UniteExportExtent(KV_DRECT& extent, const KV_DRECT& other);

// The paper of the document (0, 0, width, height); false unless both sides are positive.
bool GetPageExtent(CKVDocument& document, KV_DRECT& extent);
// The drawn extent of the objects through the transform; false for no objects or none with an
// extent.
bool GetObjectsExtent(const std::vector<CKVPaint*>& objects, CKVTool& tool, KV_DRECT& extent);
// The page's objects, bottom first; none for a missing page.
std::vector<CKVPaint*> PageObjects(CKVPage* page);
// The objects of a view's selection, in selection order.
std::vector<CKVPaint*> SelectedObjects(CKVView& view);

// Scales the transform from the document's drawing scale and the record's zoom, then finds the
// extent of the record's range (with a view, range 2 is its selection, else its page's objects);
// with `fit` the transform is scaled so the extent spans the record's width and height in pixels.
// False when there is nothing to show.
bool ComputeExportExtent(CKVDocument& document, CKVTool& tool, KV_DRECT& extent,
                         const KVImageSizeRecord& record, CKVView* view, bool setScale, bool fit);
