// Layout and painting of a tool bar: the size it asks for, rows wrapped to a length, each
// button's place, and the double-buffered painting through the drawing port.
#include <algorithm>

#include <QImage>
#include <QPainter>
#include <QPaintEvent>

#include "render/ports/port_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/customize_button.h"
#include "toolkit/global_data.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"

// The max calls keep right and bottom from passing left and top, so a bar smaller than its borders
// yields an empty rectangle, not an inverted one.
RECT CKVSToolBar::ClientRect() const {
  const RECT insets = m_painter.CalcNonClientSize();
  return RECT{insets.left, insets.top, std::max(insets.left, width() - insets.right),
              std::max(insets.top, height() - insets.bottom)};
}

SIZE CKVSToolBar::CalcFixedLayout(bool stretch, bool horizontal) {
  return CalcLayout((stretch ? kLmStretch : 0) | (horizontal ? kLmHorz : 0), -1);
}

SIZE CKVSToolBar::CalcDynamicLayout(int length, uint32_t mode) {
  // A docked request with no length, and without the remembered width or a commit, reduces to the
  // fixed layout, where the docking side becomes the kLmHorz flag that CalcLayout measures by.
  if (length == -1 && (mode & (kLmMruWidth | kLmCommit)) == 0 &&
      (mode & (kLmHorzDock | kLmVertDock)) != 0) {
    return CalcFixedLayout((mode & kLmStretch) != 0, (mode & kLmHorzDock) != 0);
  }
  return CalcLayout(mode, length);
}

SIZE CKVSToolBar::CalcLayout(uint32_t mode, int length) {
  // Must come first: it sets m_uniformHeight and m_maxLabelHeight, which CalcSize reads below.
  m_maxLabelHeight = CalcMaxButtonHeight();
  const RECT insets = m_painter.CalcNonClientSize();
  // Picks the wrapping length: 32767 keeps everything in one row, 0 breaks as often as possible. A
  // fixed-size bar skips this and keeps the row breaks it already has.
  if ((m_metrics.style & kCbrsSizeFixed) == 0) {
    const bool horizontal = (mode & kLmHorz) != 0;
    int wrap;
    bool isHeight = false;
    if ((m_metrics.style & kCbrsSizeDynamic) == 0) {
      wrap = horizontal ? 32767 : 0;
    } else if ((mode & kLmMruWidth) != 0) {
      wrap = m_mruWidth;
    } else if ((mode & kLmHorzDock) != 0) {
      wrap = 32767;
    } else if ((mode & kLmVertDock) != 0) {
      wrap = 0;
    } else if (length != -1) {
      isHeight = (mode & kLmLengthY) != 0;
      // The caller's length covers the whole bar while wrapping works inside the borders: 200 with
      // side insets of 2 and 2 wraps at 196.
      wrap = length - (isHeight ? insets.top + insets.bottom : insets.left + insets.right);
    } else {
      wrap = IsFloating() ? m_mruWidth : (horizontal ? 32767 : 0);
    }
    SizeToolBar(wrap, isHeight);
  }
  SIZE size = CalcSize((mode & kLmHorz) == 0);
  // The width is remembered before the insets are added, because it is later used directly as a
  // wrapping length. Stored with them, it could let more buttons into a row than were committed.
  if ((mode & kLmCommit) != 0 && IsFloating() && (m_metrics.style & kCbrsSizeDynamic) != 0) {
    m_mruWidth = size.cx;
  }
  size.cx += insets.left + insets.right;
  size.cy += insets.top + insets.bottom;
  RebuildMnemonics();
  return size;
}

// Adds up the rows from the m_wrap marks, so the wrapping has to be done before. An empty bar
// still asks for the size of one button.
SIZE CKVSToolBar::CalcSize(bool verticalDocking) {
  if (m_buttons.empty()) return CurrentButtonSize();
  CKVMetaDC& port = ToolkitMeasurePort();
  SIZE size{GetColumnWidth(), GetRowHeight()};
  const bool horizontal = !verticalDocking;
  int x = horizontal ? 1 : 0;
  int y = horizontal ? 0 : 1;
  for (auto& button : m_buttons) {
    const SIZE defaultSize{GetColumnWidth(), m_uniformHeight ? CurrentButtonSize().cy : GetRowHeight()};
    SIZE b = button->CalcSize(port, defaultSize, horizontal);
    if (m_uniformHeight) b.cy = m_maxLabelHeight;
    if (horizontal) {
      // A separator at the start or end of a row takes no width, so it cannot widen the bar.
      if (button->IsSeparator() && (x == 1 || button->m_wrap)) b.cx = 0;
      x += b.cx;
      size.cx = std::max(size.cx, x);
      size.cy = std::max(size.cy, y + b.cy);
      if (button->m_wrap) {
        x = 1;
        // The 5 extra pixels are the gap between rows, where DoPaint draws a wrapped separator.
        // With a row height of 22, the second row starts at 27 and the bar is 49 high.
        // PlaceButtons uses the same step, and the two must agree.
        y += GetRowHeight() + 5;
      }
    } else {
      size.cx = std::max(size.cx, b.cx);
      y += b.cy;
      size.cy = std::max(size.cy, y);
    }
  }
  return size;
}

// Marks the last button of each finished row with m_wrap and returns the number of rows. Three
// 23-wide buttons at width 60 reach 46, the third would reach 69, so the second is marked and the
// result is 2.
int CKVSToolBar::WrapToolBar(int width, int height) {
  if (IsFloating()) height = 32767;
  CKVMetaDC& port = ToolkitMeasurePort();
  int rows = 0;
  int x = 0;
  int y = 0;
  CKVSToolbarButton* previous = nullptr;
  for (auto& button : m_buttons) {
    button->m_wrap = false;
    SIZE b = button->CalcSize(port, {GetColumnWidth(), GetRowHeight()}, IsHorizontal());
    if (button->IsSeparator() && x == 0) b.cx = 0;
    // A separator never opens a new row by itself; it stays at the end of the row and may carry
    // the mark. The first button cannot break either, having no predecessor to mark. Once the next
    // row would pass the height, the rest stays on the current one.
    if (x + b.cx > width && y + b.cy < height && !button->IsSeparator() && previous != nullptr) {
      previous->m_wrap = true;
      y += b.cy + 5;
      x = 0;
      ++rows;
    }
    x += b.cx;
    previous = button.get();
  }
  return rows + 1;
}

void CKVSToolBar::SizeToolBar(int length, bool lengthIsHeight) {
  int width;
  if (lengthIsHeight) {
    WrapToolBar(32767, 32767);
    SIZE size = CalcSize(false);
    width = size.cx;
    if (size.cy < length) {
      // Grows from one button; the height only shrinks with more width.
      for (int w = CurrentButtonSize().cx; w < 32767; w += CurrentButtonSize().cx) {
        WrapToolBar(w, 32767);
        size = CalcSize(false);
        width = size.cx;
        if (size.cy <= length) break;
      }
    }
  } else {
    const int rowsAtZero = WrapToolBar(0, 32767);
    const int rows = WrapToolBar(std::max(length, 0), 32767);
    if (rowsAtZero != rows) {
      // Bisects for the narrowest width that keeps the same row count, trimming empty space at the
      // right. hi always gives that count and lo never does. For three 23-wide buttons and a
      // length of 60 the search ends at 46, still two rows.
      int lo = 0;
      int hi = std::max(length, 0);
      while (true) {
        const int mid = (lo + hi) / 2;
        if (WrapToolBar(mid, 32767) == rows) {
          hi = mid;
        } else if (lo == mid) {
          // The last probe used lo, which breaks the rows differently, so the marks are made again
          // with hi before measuring.
          WrapToolBar(hi, 32767);
          break;
        } else {
          lo = mid;
        }
      }
    }
    width = CalcSize(false).cx;
  }
  // The probes above overwrite the marks; this last pass leaves those that CalcSize and
  // PlaceButtons go on to use.
  WrapToolBar(width, 32767);
}

// Turns the row marks into rectangles without wrapping anew. A vertical bar ignores the marks and
// stacks its buttons in one column.
void CKVSToolBar::PlaceButtons() {
  if (m_buttons.empty()) return;
  CKVMetaDC& port = ToolkitMeasurePort();
  const RECT client = ClientRect();
  const bool horizontal = IsHorizontal();
  const int start = horizontal ? client.left + 1 : client.top + 1;
  int x = start;
  int y = horizontal ? client.top : client.top + 1;
  int rowTop = client.top;
  bool rowStart = true;
  bool previousWasSeparator = false;
  for (auto& button : m_buttons) {
    SIZE b = button->CalcSize(port, {GetColumnWidth(), GetRowHeight()}, horizontal);
    if (horizontal && button->m_textBelow) b.cy = GetRowHeight();
    // A separator never starts a row nor follows another visible one.
    const bool hide = button->IsSeparator() && (rowStart || previousWasSeparator);
    if (hide) {
      b = {0, 0};
    } else {
      previousWasSeparator = button->IsSeparator();
      rowStart = false;
    }
    RECT rect;
    if (horizontal) {
      rect = {x, rowTop, x + b.cx, rowTop + b.cy};
      x += b.cx;
    } else {
      rect = {client.left, y, client.left + b.cx, y + b.cy};
      y += b.cy;
    }
    const bool hidden = hide;
    // Buttons are told only of real changes, and after the field is updated, so a handler already
    // sees its new visibility or rectangle.
    if (button->m_hidden != hidden) {
      button->m_hidden = hidden;
      button->OnShow(!hidden);
    }
    if (rect != button->m_rect) {
      button->m_rect = rect;
      button->OnMove();
    }
    // Tested for hidden buttons too: a hidden separator can carry the mark, and skipping it would
    // join two rows.
    if (horizontal && button->m_wrap) {
      x = start;
      rowTop += GetRowHeight() + 5;
      rowStart = true;
      previousWasSeparator = false;
    }
  }
  PlaceCustomizeButton(*this);
}

void CKVSToolBar::AdjustLayout() {
  for (auto& button : m_buttons) {
    // Set before PlaceButtons, because measuring depends on it. A label goes below the picture
    // only in a horizontal bar.
    button->m_textBelow = !button->IsSeparator() && m_textLabels && IsHorizontal();
  }
  PlaceButtons();
  update();
}

int CKVSToolBar::CalcMaxButtonHeight() {
  m_uniformHeight = false;
  if (!m_textLabels || !IsHorizontal()) return 0;
  CKVMetaDC& port = ToolkitMeasurePort();
  int tallest = 0;
  for (auto& button : m_buttons) {
    if (!button->m_textBelow) continue;
    if (button->m_text.empty()) SetDefaultButtonText(*button);
    tallest = std::max(tallest, button->CalcSize(port, CurrentButtonSize(), true).cy);
  }
  // Equal heights apply only when labels make a button taller than the plain size, such as 41
  // against 22.
  if (tallest > CurrentButtonSize().cy) m_uniformHeight = true;
  return tallest;
}

CKVSButtonImages* CKVSToolBar::ListForButton(CKVSToolbarButton& button, bool highlighted, int* kind) {
  const bool customize = ToolkitContext().bars.customizeMode;
  const bool disabled = (button.m_style & kTbbsDisabled) != 0;
  auto has = [&](int k) { return ImageList(k).GetCount() > 0; };
  if (button.m_userImage) {
    *kind = -1;
    return button.m_userImageIndex < 0 ? nullptr : ToolkitContext().bars.userImages;
  }
  if (!m_menuMode) {
    if (disabled && !customize && has(kImagesDisabled)) *kind = kImagesDisabled;
    else if (!highlighted && (button.m_style & kTbbsPressed) == 0 && !button.IsDroppedDown() && has(kImagesCold))
      *kind = kImagesCold;
    else *kind = kImagesStandard;
  } else {
    if (disabled && has(kImagesMenuDisabled)) *kind = kImagesMenuDisabled;
    else if (has(kImagesMenu)) *kind = kImagesMenu;
    else if (disabled && has(kImagesDisabled)) *kind = kImagesDisabled;
    else *kind = kImagesStandard;
  }
  return &ImageList(*kind);
}

void CKVSToolBar::DoPaint(CKVMetaDC& port, const RECT& clip) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  // A border stops short of the corner where the next side has none: the face shows there, not
  // whatever the paint buffer held before.
  port.FillSolidRectR(RECT{0, 0, width(), height()}, data.buttonFace);
  m_painter.PaintNonClient(port, SIZE{width(), height()});
  const RECT client = ClientRect();
  port.FillSolidRectR(client, data.buttonFace);
  FillBarBackground(port);
  port.SetTextColor(data.buttonText);
  port.SetBkMode(kBkTransparent);
  port.SelectFont(&ToolkitGlobalData().regularSpec);

  const SIZE drawSize = m_menuMode ? ToolkitContext().bars.MenuImageSize() : CurrentImageSize();
  CKVSButtonImages* standard = &ImageList(kImagesStandard);
  const bool standardHasImages = standard->GetCount() > 0;
  // Tracks the one list prepared for drawing. Each successful PrepareDraw is closed by EndDraw,
  // either on switching to another list or at the end.
  CKVSButtonImages* inPass = nullptr;
  if (standardHasImages) {
    if (!standard->PrepareDraw(drawSize.cx, drawSize.cy)) return;
    inPass = standard;
  }
  const bool customize = ToolkitContext().bars.customizeMode;
  for (int i = 0; i < GetCount(); ++i) {
    CKVSToolbarButton& button = *m_buttons[static_cast<size_t>(i)];
    if (button.IsSeparator()) {
      RECT rect = button.m_rect;
      bool horizontal = IsHorizontal();
      // A separator that ends a row is drawn as a line across the whole bar, in the gap below that
      // row.
      if (IsHorizontal() && button.m_wrap) {
        rect = {client.left, rect.bottom, client.right, rect.bottom + 5};
        horizontal = false;
      }
      if (RectsMeet(rect, clip) && !button.m_hidden) DrawSeparator(port, rect, horizontal);
      continue;
    }
    if (!RectsMeet(button.m_rect, clip) || button.m_hidden) continue;
    bool highlighted;
    if (m_menuMode) {
      highlighted = i == m_hotIndex;
    } else {
      // While a button is held down no other one lights up: with 1 pressed and the pointer on 3,
      // only 1 can be highlighted.
      highlighted = (i == m_hotIndex || i == m_pressedIndex) && (m_pressedIndex == -1 || m_pressedIndex == i);
    }
    if (customize && !m_locked) highlighted = false;
    int kind = kImagesStandard;
    CKVSButtonImages* list = ListForButton(button, highlighted, &kind);
    if (list != nullptr && list != inPass && list->GetCount() > 0) {
      if (inPass != nullptr) inPass->EndDraw();
      inPass = list->PrepareDraw(drawSize.cx, drawSize.cy) ? list : nullptr;
    }
    DrawButton(port, button, standardHasImages || (list != nullptr && list->GetCount() > 0) ? list : nullptr,
               highlighted, kind == kImagesDisabled || kind == kImagesMenuDisabled);
  }
  // The selection may point past the end after buttons were removed, so it is dropped before it is
  // used as an index.
  if (m_selectedIndex >= GetCount()) m_selectedIndex = -1;
  if (customize && !m_locked && m_selectedIndex >= 0) {
    const RECT r = m_buttons[static_cast<size_t>(m_selectedIndex)]->m_rect;
    port.FrameBox(r, data.buttonText);
    port.FrameBox(InflatedRect(r, -1, -1), data.buttonText);
  }
  if (inPass != nullptr) inPass->EndDraw();
}

bool CKVSToolBar::DrawButton(CKVMetaDC& port, CKVSToolbarButton& button, CKVSButtonImages* images,
                             bool highlighted, bool ownDisabledImage) {
  if (button.m_hidden || button.m_rect.IsEmpty()) return true;
  const KVSToolBarShared& shared = ToolkitContext().bars;
  const bool customize = shared.customizeMode && !shared.quickCustomize && !m_locked;
  button.Draw(port, button.m_rect, images, IsHorizontal(), customize, highlighted, m_showHotBorder,
              m_grayDisabled && !ownDisabledImage);
  return true;
}

void CKVSToolBar::DrawSeparator(CKVMetaDC& port, const RECT& rect, bool horizontal) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  RECT line;
  if (horizontal) {
    // The flag describes the bar, so a horizontal one gets an upright line, two pixels wide and
    // centred: a separator from 50 to 58 is drawn from 53 to 55.
    const int x = rect.left + (rect.right - rect.left) / 2 - 1;
    line = {x, rect.top, x + 2, rect.bottom};
  } else {
    const int y = rect.top + (rect.bottom - rect.top) / 2 - 1;
    line = {rect.left, y, rect.right, y + 2};
  }
  Draw3dRect(port, line, data.buttonShadow, data.buttonHighlight);
}

void CKVSToolBar::paintEvent(QPaintEvent* event) {
  const QRect box = event->rect();
  // Painted off-screen and copied once, so buttons never flicker.
  QImage buffer(size(), QImage::Format_RGB32);
  {
    // The inner scope ends this painter before the buffer is copied to the widget. The buffer
    // starts with undefined pixels, which DoPaint covers by filling the full bar first.
    QPainter painter(&buffer);
    CKVScreenDC port(nullptr, &painter);
    // QRect's right and bottom are the last pixels inside, while RECT's lie one past them, hence
    // the added ones.
    DoPaint(port, RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1});
  }
  QPainter onWidget(this);
  onWidget.drawImage(box, buffer, box);
}

void CKVSToolBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (ToolkitContext().bars.customizeMode && !m_locked) OnCancelMode();
  // Only the positions are renewed; the row breaks stay as the last layout left them.
  PlaceButtons();
}
