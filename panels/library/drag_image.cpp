/*
 * Shows an image in a widget that Begin makes, Move places and End destroys, so the widget's
 * existence is what marks a drag as active.
 */
#include "panels/library/drag_image.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr double kOpacity = 0.7;

class KVDragImageWindow : public QWidget {
 public:
  KVDragImageWindow(const QImage& image, QWidget* host)
      : QWidget(host, host != nullptr ? Qt::Widget : Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput),
        m_image(image) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Window opacity works on top-level windows only, so a child gets its opacity in paintEvent.
    if (host == nullptr) setWindowOpacity(kOpacity);
    resize(image.size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // A child shows through to its host as the pop-up does to what lies under it.
    if (parentWidget() != nullptr) painter.setOpacity(kOpacity);
    painter.drawImage(0, 0, m_image);
  }

 private:
  QImage m_image;
};

}  // namespace

KVDragImage::KVDragImage() = default;

KVDragImage::~KVDragImage() = default;

void KVDragImage::Begin(const QImage& image, QPoint hotSpot, QPoint screenPoint, QWidget* host) {
  End();
  m_image = image;
  m_hotSpot = hotSpot;
  m_window = std::make_unique<KVDragImageWindow>(image, host);
  // Placed before it is shown, so it doesn't appear at another spot first.
  Move(screenPoint);
  m_window->show();
}

void KVDragImage::Move(QPoint screenPoint) {
  if (!m_window) return;
  QWidget* host = m_window->parentWidget();
  // With the pointer at (500, 300) and the hot spot at (16, 16), a pop-up's corner goes to (484,
  // 284).
  m_window->move((host != nullptr ? host->mapFromGlobal(screenPoint) : screenPoint) - m_hotSpot);
}

void KVDragImage::End() {
  m_window.reset();
  m_image = QImage();
}
