/*
 * Shows a translucent picture under the pointer during a drag. Begin opens its window, Move places
 * it, End destroys it.
 */
#include "app/panels/library/drag_image.h"

#include <QPainter>
#include <QWidget>

namespace {

class KVDragImageWindow : public QWidget {
 public:
  explicit KVDragImageWindow(const QImage& image)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput), m_image(image) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowOpacity(0.7);
    resize(image.size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
  }

 private:
  QImage m_image;
};

}  // namespace

KVDragImage::KVDragImage() = default;

KVDragImage::~KVDragImage() = default;

void KVDragImage::Begin(const QImage& image, QPoint hotSpot, QPoint screenPoint) {
  // A second Begin replaces the first picture.
  End();
  m_image = image;
  m_hotSpot = hotSpot;
  m_window = std::make_unique<KVDragImageWindow>(image);
  // Placed before it is shown, so it does not appear elsewhere first.
  Move(screenPoint);
  m_window->show();
}

void KVDragImage::Move(QPoint screenPoint) {
  // Pointer (200,100) with hot spot (10,5) puts the corner at (190,95).
  if (m_window) m_window->move(screenPoint - m_hotSpot);
}

void KVDragImage::End() {
  m_window.reset();
  m_image = QImage();
}
