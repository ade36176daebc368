// A rendered picture shown scaled down to fit and centred: the document's preview page and the
// image export options hand it their picture.
#pragma once

#include <QRect>
#include <QWidget>
#include <cstdint>

class QImage;

// Where a picture of the size lands in the area: unchanged and centred when it fits, else scaled
// by one factor to fit and centred.
QRect FitPictureInArea(const QRect& area, int pictureWidth, int pictureHeight);

class CPreviewControl : public QWidget {
 public:
  explicit CPreviewControl(QWidget* parent = nullptr);
  ~CPreviewControl() override;
  CPreviewControl(const CPreviewControl&) = delete;
  CPreviewControl& operator=(const CPreviewControl&) = delete;

  // Takes the place, size and id of the dialog's item, which goes; false when there is none.
  bool SubclassDlgItem(int32_t id, QWidget& dialog);

  // The control owns the picture it holds (null allowed). With `deletePrevious` a held picture
  // other than the new one is deleted; without it the caller keeps the old one. Repaints at once.
  void SetBitmap(QImage* bitmap, bool deletePrevious);
  const QImage* GetBitmap() const { return m_bitmap; }
  // The client area shrunk by 2 pixels each side: where the picture may lie.
  QRect GetPreviewArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage* m_bitmap = nullptr;  // owned
};
