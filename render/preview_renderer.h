// Off-screen renderings of the model: the page preview documents carry and the preview panel
// shows, the picture of a whole page, and the 32 x 32 icons of library items and dragged objects. Both are top-down 32-bit
// images (blue, green, red, unused bytes a pixel) that belong to the caller.
#pragma once

#include <memory>
#include <vector>

#include "model/document/drawing/preview_layout.h"
#include "model/document_storage/document_file.h"

class CKVDocument;
class CKVPage;
class CKVPaint;
class QImage;
struct KVPreviewBitmap;
struct RECT;

// The area of the page (the document's first page when null; the whole page when no area)
// drawn on white paper, scaled to fit the size (the area's size as pixels when none) and centred
// on the button-face colour; the page's background page is drawn first. A null image when there
// is no page or the bitmap would be empty or too large.
QImage RenderPreviewBitmap(CKVDocument* document, CKVPage* page, const RECT* area,
                           const int* size,
                           const KVPreviewDrawer& drawer = DefaultPreviewDrawer());

// Model units an inch: a model unit is a tenth of a millimetre.
inline constexpr double kModelUnitsPerInch = 254.0;
inline constexpr double kPageImageMaxResolution = 2400.0;

// The whole page on white paper at the resolution (pixels per inch), drawn as the preview draws
// it: the background page first, then the page. A null image for a resolution outside (0, 2400]
// or an image too large to make.
QImage RenderPageImage(CKVDocument& document, CKVPage& page, double pixelsPerInch);

// The objects as a 32 x 32 icon over the icon background; a null image for an empty list.
QImage RenderObjectsToBitmap(const std::vector<CKVPaint*>& objects, CKVDocument* document,
                             double scale,
                             const KVPreviewDrawer& drawer = DefaultPreviewDrawer());

// The picture behind every object icon: 32 x 32, 24 bits.
QImage IconBackgroundBitmap();

// The preview the document writers store: the first page at 128 x 128; null without a page.
std::unique_ptr<KVPreviewBitmap> RenderDocumentPreview(CKVDocument* document,
                                                       const KVPreviewDrawer& drawer =
                                                           DefaultPreviewDrawer());

// The image in the form the native files store; null for a null image.
std::unique_ptr<KVPreviewBitmap> PreviewBitmapFromImage(const QImage& image);

// A file host whose saves store the preview the document asks for, drawn as the page draws.
class KVDrawnPreviewFileHost : public KVDocumentFileHost {
 public:
  std::unique_ptr<KVPreviewBitmap> MakePagePreview(CKVDocument& document, int32_t side) override;
};
