// What an item of a preview list carries: its picture, kept by the item or only borrowed, and for
// the template lists also the template's title, description and path.
#pragma once

#include <QImage>
#include <memory>
#include <string>

class CPreviewItemData {
 public:
  // The item keeps its own picture, which goes with it.
  explicit CPreviewItemData(std::unique_ptr<QImage> bitmap);
  // The item shows a picture someone else keeps alive longer than the item; null for none.
  explicit CPreviewItemData(const QImage* bitmap);
  virtual ~CPreviewItemData() = default;
  CPreviewItemData(const CPreviewItemData&) = delete;
  CPreviewItemData& operator=(const CPreviewItemData&) = delete;

  const QImage* GetBitmap() const { return m_bitmap; }
  bool OwnsBitmap() const { return m_owned != nullptr; }

 private:
  std::unique_ptr<QImage> m_owned;
  const QImage* m_bitmap = nullptr;  // m_owned's picture, or a borrowed one
};

class CPreviewItemTextData : public CPreviewItemData {
 public:
  using CPreviewItemData::CPreviewItemData;

  std::u16string title;
  std::u16string description;
  std::u16string path;
};
