#include "render/library_icons.h"

#include <QImage>
#include <cstring>

#include "render/port_dc.h"
#include "render/preview_bitmaps.h"

std::unique_ptr<KVImageBlock> KVRenderLibraryHost::RenderObjectsToBitmap(CKVPaint& content,
                                                                         CKVLibrary* /*library*/) {
  EnsureGuiApplication();
  // A library has no pages and no document of its own: the content draws with the port's own
  // colours, at the library's scale.
  const QImage drawn = ::RenderObjectsToBitmap({&content}, nullptr, 1.0);
  if (drawn.isNull()) return nullptr;
  const QImage image = drawn.convertToFormat(QImage::Format_RGB32);
  auto block = std::make_unique<KVImageBlock>();
  block->bitsPerPixel = 32;
  block->rowCount = image.height();
  block->bytesPerRow = image.width() * 4;
  const size_t rowBytes = static_cast<size_t>(block->bytesPerRow);
  block->pixels.resize(rowBytes * static_cast<size_t>(block->rowCount));
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(block->pixels.data() + rowBytes * static_cast<size_t>(y), image.constScanLine(y), rowBytes);
  }
  return block;
}

void InstallLibraryIconHost() {
  static KVRenderLibraryHost host;
  SetLibraryHost(&host);
}
