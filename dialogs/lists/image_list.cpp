/*
 * Keeps equally sized RGB888 cells in a vector, so a pointer from GetImage holds only until the
 * list grows or is cut.
 */
#include "dialogs/lists/image_list.h"

// Each side is at least 1: a size of 0 by 16 becomes 1 by 16.
KVImageList::KVImageList(QSize cellSize) : m_cellSize(cellSize.expandedTo(QSize(1, 1))) {}

QImage KVImageList::BlankCell() const {
  QImage cell(m_cellSize, QImage::Format_RGB888);
  // A new QImage has uninitialised pixels, so the fill is required.
  cell.fill(Qt::white);
  return cell;
}

bool KVImageList::SetImageCount(int32_t count) {
  if (count < 0 || count > kMaxImages) return false;
  if (count < GetImageCount()) {
    m_images.resize(static_cast<size_t>(count));
  } else {
    while (GetImageCount() < count) m_images.push_back(BlankCell());
  }
  return true;
}

int32_t KVImageList::Add(const QImage& image) {
  if (GetImageCount() >= kMaxImages) return -1;
  // scaled() ignores proportions by default, so a wide picture is squeezed into the cell.
  QImage cell = image.isNull() ? BlankCell() : image.scaled(m_cellSize).convertToFormat(QImage::Format_RGB888);
  m_images.push_back(std::move(cell));
  return GetImageCount() - 1;
}

QImage* KVImageList::GetImage(int32_t index) {
  return index >= 0 && index < GetImageCount() ? &m_images[static_cast<size_t>(index)] : nullptr;
}

const QImage* KVImageList::GetImage(int32_t index) const {
  return index >= 0 && index < GetImageCount() ? &m_images[static_cast<size_t>(index)] : nullptr;
}
