// A plain child window whose client area scrolls the controls in it: the custom-property rows.
// The bars show only where the content is larger than the client area; a line step moves 5
// pixels and a page step 20, whatever the page's size. Enter in a row control is kept from the
// dialog (so it never closes it) and a row control taking the focus is reported.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "toolkit/controls/scroll_codes.h"

class QScrollBar;

// Which bars the window is made with.
inline constexpr uint32_t kScrollCtrlVertical = 1;
inline constexpr uint32_t kScrollCtrlHorizontal = 2;

class KVScrollCtrl : public QWidget {
 public:
  KVScrollCtrl();
  ~KVScrollCtrl() override;

  // Becomes a visible child of the parent at the rectangle (pixels of the parent) with the bars
  // named; false when it was made already or without a parent.
  bool Create(uint32_t bars, const QRect& rect, QWidget* parent, int32_t id);

  // Shows the bars the content needs, each at position 0, and shows the window.
  void SetContentSize(int32_t width, int32_t height);

  // A scroll request, as the bars send it; `trackPosition` counts for kThumbTrack only.
  void OnVScroll(KVScrollCode code, int32_t trackPosition = 0);
  void OnHScroll(KVScrollCode code, int32_t trackPosition = 0);

  // The parent of the row controls; their positions are in its pixels.
  QWidget* GetClient() const { return m_client; }
  QScrollBar* GetVerticalBar() const { return m_vertical; }
  QScrollBar* GetHorizontalBar() const { return m_horizontal; }
  bool IsVerticalShown() const { return m_verticalShown; }
  bool IsHorizontalShown() const { return m_horizontalShown; }
  // The bar's range end, page and position as set (range start is always 0).
  int32_t GetVerticalMax() const { return m_vMax; }
  int32_t GetVerticalPage() const { return m_vPage; }
  int32_t GetVerticalPos() const { return m_vPos; }
  int32_t GetHorizontalMax() const { return m_hMax; }
  int32_t GetHorizontalPage() const { return m_hPage; }
  int32_t GetHorizontalPos() const { return m_hPos; }
  // The client area's size: the window less the bars shown.
  QSize GetClientSize() const;

  // The owner's handlers: a row control got the focus; Enter was pressed in one (the window is
  // the list whose edit field had the focus, else the control itself).
  std::function<void(QWidget*)> onRowFocus;
  std::function<void(QWidget*)> onEnter;

  int32_t GetPageStepX() const { return m_pageStepX; }
  int32_t GetPageStepY() const { return m_pageStepY; }
  int32_t GetLineStepX() const { return m_lineStepX; }
  int32_t GetLineStepY() const { return m_lineStepY; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Moves the bar's position by the request; answers the position now held.
  int32_t Scroll(bool vertical, KVScrollCode code, int32_t trackPosition);
  void OnBarAction(bool vertical, int action);
  void PlaceParts();
  void Watch(QWidget* widget);

  int32_t m_pageStepX = 20;
  int32_t m_pageStepY = 20;
  int32_t m_lineStepX = 5;
  int32_t m_lineStepY = 5;
  bool m_made = false;
  bool m_verticalShown = false;
  bool m_horizontalShown = false;
  int32_t m_vMax = 0;
  int32_t m_vPage = 0;
  int32_t m_vPos = 0;
  int32_t m_hMax = 0;
  int32_t m_hPage = 0;
  int32_t m_hPos = 0;
  QWidget* m_client = nullptr;      // children of the window
  QScrollBar* m_vertical = nullptr;
  QScrollBar* m_horizontal = nullptr;
};
