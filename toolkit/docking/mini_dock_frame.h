// The floating frame of one toolkit bar: a tool window with a caption that drags the bar back into
// docking, edges that resize a sizing bar from every side, and a close box that hides the bar.
#pragma once

#include <QPointer>
#include <QWidget>

class CKVSDockSite;

inline constexpr int kMiniFrameBorder = 4;
inline constexpr int kMiniFrameCaption = 16;

class CKVSMiniDockFrameWnd : public QWidget {
 public:
  CKVSMiniDockFrameWnd(CKVSDockSite* site, QWidget* bar);
  ~CKVSMiniDockFrameWnd() override;

  QWidget* Bar() const { return m_bar; }
  CKVSDockSite* Site() const;
  // Sizes the frame around the bar's floating size.
  void FitToBar();
  // Hit code of a point in frame coordinates: caption, client, an edge or a corner.
  int HitTest(QPoint point) const;
  QRect CloseBoxRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<CKVSDockSite> m_site;
  QPointer<QWidget> m_bar;
  int m_resizeHit = 0;
  QPoint m_resizeStart;
  QRect m_resizeFrom;
};
