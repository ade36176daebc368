// The ruler along the top or the left of a drawing page: ticks and length labels in the
// document's unit, counted from its ruler zero point and scaled by its drawing scale, following
// the view's zoom and scroll position, with a line where the pointer is. Dragging out of a ruler
// into the view makes a guide. The ruler is painted from a picture of its own: scrolling moves
// the picture and draws only the uncovered strip, and the pointer line is drawn over the picture
// (the pixels under it turned round), so that repainting from the picture erases it.
#pragma once

#include <cstdint>

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include "shell/frame/ruler_ticks.h"
#include "shell/frame/ruler_view.h"

class QPainter;

// Thickness of a ruler, in pixels.
inline constexpr int kRulerThickness = 18;
// The ruler's own background.
inline constexpr QRgb kRulerBackground = 0xFFDCE0E1;  // RGB(220, 224, 225)
// The pointer line's colour; the pixels under it are turned round with it.
inline constexpr QRgb kRulerMarkerXor = 0x0000FFFF;
// The cursors over a ruler: a guide may be dragged out (top, left) or not.
inline constexpr int32_t kRulerCursorStandard = 3029;
inline constexpr int32_t kRulerCursorLeftGuide = 3032;
inline constexpr int32_t kRulerCursorTopGuide = 3033;
// The view's tracking modes the ruler looks at.
inline constexpr int32_t kRulerViewPanMode = 52;

class CRulerBar : public QWidget {
 public:
  CRulerBar();
  // `style` carries the side it sits on (kCbrsAlignTop or kCbrsAlignLeft); false when it cannot be made.
  virtual bool Create(QWidget* parent, uint32_t style, uint32_t id);
  bool IsHorizontal() const { return m_horizontal; }
  uint32_t GetBarId() const { return m_id; }
  // The fixed size: the length asked for along the ruler, its thickness across.
  QSize CalcFixedLayout(int length) const;

  // The view the ruler serves (the page frame's view); null: a plain background.
  void SetView(KVRulerView* view);
  // Null once the view's window has gone.
  KVRulerView* GetView() const { return m_viewWidget ? m_view : nullptr; }

  // After the view scrolled by `distance` pixels along the ruler's axis (its scroll position
  // grew by it): the picture moves the other way and only the uncovered strip is drawn.
  void ScrollRuler(int distance);
  // The pointer line to the screen point, while the document shows its rulers.
  void MoveMarker(QPoint screen);
  // Forgets the pointer line without drawing it.
  void ResetMarker();
  // Where the pointer line is, in the ruler's client coordinates; -1 when none is drawn.
  int GetMarkerX() const { return m_markerX; }
  int GetMarkerY() const { return m_markerY; }
  // 1 while the pointer is over the ruler and a guide may be dragged out, 0 when not, -1 before
  // the first move.
  int GetHoverState() const { return m_hover; }
  // The cursor id the ruler shows.
  int32_t GetCursorId() const { return m_cursorId; }

  // The ruler's picture as it stands (tests and the benchmark read it).
  const QImage& GetPicture() const { return m_picture; }
  // Draws the whole picture again from the view's scale.
  void RenderPicture();
  // The scale the ruler shows now, in its own pixels along its axis; a zero pitch without a view.
  KVRulerScale GetScale() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The view's client area in ruler coordinates, its cross extent that of the ruler.
  QRect ViewRect() const;
  void DrawFrame(QPainter& painter, const QRect& r, bool withCorner);
  void DrawTicks(QPainter& painter, const QRect& r, const QRect& clip);
  // The pointer line over the picture, for the part of the window being painted.
  void DrawMarker(QPainter& painter);
  QRect MarkerRect(int at) const;
  bool RulersShown();
  // Whether a guide may be dragged out now; sets the cursor as the answer says.
  bool UpdateHover();
  // Hands a mouse event on to the view while the guide made from the ruler is dragged.
  void ForwardToView(QMouseEvent* event);

  bool m_horizontal = true;
  uint32_t m_id = 0;
  QFont m_cornerFont;
  QFont m_horizontalFont;
  QFont m_verticalFont;
  QImage m_picture;
  int m_markerX = -1;
  int m_markerY = -1;
  int m_hover = -1;
  int32_t m_cursorId = kRulerCursorStandard;
  KVRulerView* m_view = nullptr;  // not owned
  QPointer<QWidget> m_viewWidget;
  // Where the window shows what the picture holds now; a paint outside it draws the picture again.
  QRegion m_freshArea;
  // The button went down on the ruler; the guide made from it is being dragged.
  bool m_pressed = false;
  bool m_forwarding = false;
};
