// The base of the two windows inside a library bar (the library list and the masters): it paints
// through an off-screen image and the drawing port so nothing flickers, hides its balloon tip on
// every press, shows it while the pointer moves (when the preferences want library tips), scrolls
// by whole rows, and reads a drag's descriptor and icon before it decides on a drop.
#pragma once

#include <memory>
#include <string>

#include <QImage>

#include "panels/holders/dp_holder_window.h"
#include "toolkit/controls/scroll_codes.h"

class CBaloonTipWnd;
class QScrollBar;


class CSysLibWindow : public CDpHolderWindow {
 public:
  explicit CSysLibWindow(QWidget* parent = nullptr);
  ~CSysLibWindow() override;

  // Reads the descriptor and icon blocks and asks CanAcceptDrop with them: move when it accepts,
  // copy instead with Ctrl; nothing for data without the program's objects.
  KVDropEffect OnDragEnterData(const QMimeData& data, bool copyKey, POINT point) override;

  virtual void ShowTipAt(POINT clientPoint);
  virtual void HideTip();
  // Moves the vertical scroll position; true when it changed.
  virtual bool Scroll(int code, int position);

  // 0 without a shown scroll bar, else its position (one unit is one row).
  int GetScrollPos() const;
  // The width and height the window paints in: the window less a shown scroll bar.
  SIZE ClientSize() const;
  RECT ClientRect() const;

  // The vertical scroll bar: shown or not, its range, page and position.
  void SetScrollBarShown(bool shown);
  bool IsScrollBarShown() const;
  void SetScrollRange(int minimum, int maximum, int page);
  void SetScrollPosition(int position);
  int ScrollMinimum() const;
  int ScrollMaximum() const;
  int ScrollPage() const;

  // The mouse capture this window holds from a press on one of its items until release.
  void SetCapture();
  void ReleaseCapture();
  bool HasCapture() const { return m_captured; }

  CBaloonTipWnd& Tip();
  // The image the window painted last; null until the window had a size.
  const QImage& OffscreenImage() const { return m_offscreen; }
  // Paints the window into its off-screen image at once and shows it.
  void RedrawNow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void PaintOffscreen();
  void PlaceScrollBar();

  QImage m_offscreen;
  bool m_offscreenFresh = false;  // RedrawNow drew the image for the paint it asks for
  std::unique_ptr<CBaloonTipWnd> m_tip;
  QScrollBar* m_scrollBar = nullptr;  // owned through the widget tree
  bool m_captured = false;
};
