// The pictures a list shows beside its items: cells of one size, found by their index, which the
// list's owner draws into.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

class KVImageList {
 public:
  // Far more than any list shows; a larger count is refused rather than allocated.
  static constexpr int32_t kMaxImages = 4096;

  explicit KVImageList(QSize cellSize);

  QSize GetCellSize() const { return m_cellSize; }
  int32_t GetImageCount() const { return static_cast<int32_t>(m_images.size()); }
  // Cuts the list or adds blank cells; false for a negative count or one past kMaxImages.
  bool SetImageCount(int32_t count);
  // Adds the picture scaled to a cell; answers its index, -1 when the list is full.
  int32_t Add(const QImage& image);
  // The cell to draw into, or null for a wrong index.
  QImage* GetImage(int32_t index);
  const QImage* GetImage(int32_t index) const;

 private:
  QImage BlankCell() const;

  QSize m_cellSize;
  std::vector<QImage> m_images;
};
