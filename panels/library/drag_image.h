// The picture that follows the pointer while something is dragged by hand (a library row, a
// master over a library): a frameless pop-up showing an image, its hot spot under the pointer.
// Over one window only it is a child of that window instead: a window of its own under the
// pointer during a system drag would be taken for the drop's target.
#pragma once

#include <memory>

#include <QImage>
#include <QPoint>

class QWidget;

class KVDragImage {
 public:
  KVDragImage();
  ~KVDragImage();
  KVDragImage(const KVDragImage&) = delete;
  KVDragImage& operator=(const KVDragImage&) = delete;

  // Starts showing the image with the hot spot (image coordinates) at the screen point; inside
  // `host` when one is given, clipped to it.
  void Begin(const QImage& image, QPoint hotSpot, QPoint screenPoint, QWidget* host = nullptr);
  void Move(QPoint screenPoint);
  void End();
  bool IsActive() const { return m_window != nullptr; }
  QPoint HotSpot() const { return m_hotSpot; }
  const QImage& Image() const { return m_image; }

 private:
  std::unique_ptr<QWidget> m_window;
  QImage m_image;
  QPoint m_hotSpot;
};
