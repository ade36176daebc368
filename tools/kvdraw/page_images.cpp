#include "tools/kvdraw/page_images.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <cstdio>
#include <string>
#include <system_error>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "render/preview_renderer.h"

bool WritePageImages(CKVDocument& document, const std::filesystem::path& folder,
                     const std::string& stem) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "kvdraw: cannot make the folder %s: %s\n", folder.string().c_str(),
                 error.message().c_str());
    return false;
  }
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    const std::filesystem::path path =
        folder / (stem + "-page-" + std::to_string(i + 1) + ".png");
    const QImage image = RenderPageImage(document, *document.GetPageAt(i), kPageImageResolution);
    if (image.isNull()) {
      std::fprintf(stderr, "kvdraw: page %d is too large or empty to draw\n", i + 1);
      return false;
    }
    if (!image.save(QString::fromStdString(path.string()), "PNG")) {
      std::fprintf(stderr, "kvdraw: cannot write %s\n", path.string().c_str());
      return false;
    }
    std::printf("Wrote page %d to %s\n", i + 1, path.string().c_str());
  }
  return true;
}

bool WritePagesPdf(CKVDocument& document, const std::filesystem::path& file) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  QPdfWriter writer(QString::fromStdString(file.string()));
  writer.setResolution(static_cast<int>(kPageImageResolution));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    const QImage image = RenderPageImage(document, *document.GetPageAt(i), kPageImageResolution);
    if (image.isNull()) {
      std::fprintf(stderr, "kvdraw: page %d is too large or empty to draw\n", i + 1);
      return false;
    }
    // Each PDF page takes the size of its drawing page.
    const QSizeF inches(image.width() / kPageImageResolution, image.height() / kPageImageResolution);
    writer.setPageSize(QPageSize(inches, QPageSize::Inch));
    if (i == 0 ? !painter.begin(&writer) : !writer.newPage()) {
      std::fprintf(stderr, "kvdraw: cannot write %s\n", file.string().c_str());
      return false;
    }
    painter.drawImage(QRect(0, 0, image.width(), image.height()), image);
  }
  if (painter.isActive() && !painter.end()) {
    std::fprintf(stderr, "kvdraw: cannot write %s\n", file.string().c_str());
    return false;
  }
  std::printf("Wrote %d page(s) to %s\n", document.GetPageCount(), file.string().c_str());
  return true;
}
