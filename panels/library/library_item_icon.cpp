/*
 * Reads a picture file, brings it to the icon's size and pixel format, and hands the pixels to the
 * master.
 */
#include "panels/library/library_item_icon.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include "model/document/containers/library.h"

namespace {

// Pictures past this many pixels a side are refused before they are decoded.
constexpr int kLargestPictureSide = 16384;

}  // namespace

bool SetMasterIconFromPicture(CKVMasterObject& master, const std::u16string& path) {
  QImageReader reader(QString::fromStdU16String(path));
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kLargestPictureSide || size.height() > kLargestPictureSide)) return false;
  QImage picture = reader.read();
  if (picture.isNull()) return false;
  const int side = CKVMasterObject::kIconSide;
  // The proportions are not kept: a 64 x 32 picture is squeezed to 32 x 32.
  if (picture.width() != side || picture.height() != side) {
    picture = picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  const QImage icon = picture.convertToFormat(QImage::Format_ARGB32);
  // SetIcon is told rows of side * 4 bytes, 32 * 4 = 128, so an image with other row lengths is
  // refused.
  if (icon.isNull() || icon.bytesPerLine() != side * 4) return false;
  master.SetIcon(icon.constBits(), CKVMasterObject::kIconBitsPerPixel, side, side * 4);
  return master.GetIcon() != nullptr;
}
