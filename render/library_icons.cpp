#include "render/library_icons.h"

#include <QImage>

#include "model/base/draw/tool.h"
#include "model/document/containers/library.h"
#include "model/document/drawing/page_drawing.h"
#include "render/ports/port_dc.h"
#include "render/preview_renderer.h"
#include "storage/preview_block.h"

namespace {

// A master's content has no document: its colour, pattern and line-end numbers are the library's.
class LibraryIconDrawer : public KVPreviewDrawer {
 public:
  explicit LibraryIconDrawer(CKVLibrary* library) : m_library(library) {}
  void DrawObject(CKVPaint& object, CKVTool& tool, int32_t flags) const override {
    if (tool.m_port != nullptr) UseDocumentTables(*tool.m_port, m_library);
    KVPreviewDrawer::DrawObject(object, tool, flags);
  }

 private:
  CKVLibrary* m_library;
};

}  // namespace

std::unique_ptr<KVImageBlock> KVRenderLibraryHost::RenderObjectsToBitmap(CKVPaint& content,
                                                                         CKVLibrary* library) {
  EnsureGuiApplication();
  // A library has no pages and no drawing document: the content draws with the library's tables,
  // at the library's scale.
  const LibraryIconDrawer drawer(library);
  std::unique_ptr<KVPreviewBitmap> drawn =
      PreviewBitmapFromImage(::RenderObjectsToBitmap({&content}, nullptr, 1.0, drawer));
  if (drawn == nullptr) return nullptr;
  auto block = std::make_unique<KVImageBlock>();
  block->bitsPerPixel = 32;
  block->rowCount = drawn->height;
  block->bytesPerRow = drawn->RowBytes();
  block->pixels = std::move(drawn->pixels);
  return block;
}

void InstallLibraryIconHost() {
  static KVRenderLibraryHost host;
  SetLibraryHost(&host);
}
