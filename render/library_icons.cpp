#include "render/library_icons.h"

#include <QImage>

#include "render/ports/port_dc.h"
#include "render/preview_renderer.h"
#include "storage/preview_block.h"

std::unique_ptr<KVImageBlock> KVRenderLibraryHost::RenderObjectsToBitmap(CKVPaint& content,
                                                                         CKVLibrary* /*library*/) {
  EnsureGuiApplication();
  // A library has no pages and no document of its own: the content draws with the port's own
  // colours, at the library's scale.
  std::unique_ptr<KVPreviewBitmap> drawn =
      PreviewBitmapFromImage(::RenderObjectsToBitmap({&content}, nullptr, 1.0));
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
