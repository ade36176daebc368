/*
 * Shows one of several page widgets at a time, chosen from a strip of labelled tabs. RecalcLayout
 * is the centre: adding, removing, resizing and stacking all lead to it, and it computes the
 * strip, the page area, each tab's rectangle and its possibly shortened label. Painting and hit
 * testing just read those results. SetActiveTab places the new page in the computed area and hides
 * the old one, so the layout must be current before it runs.
 */
#include "toolkit/docking/tab_wnd.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "model/base/draw/meta_dc.h"
#include "render/ports/port_dc.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

CKVSTabWnd::CKVSTabWnd(QWidget* parent) : QWidget(parent) {}

CKVSTabWnd::~CKVSTabWnd() = default;

// Call before adding tabs, as AddTab drops images when the strip is flat. Styles 1 and 2 are flat
// and force location 0, which puts the strip at the bottom. The strip is 19 high when flat,
// otherwise at least 13 + 2 + 8 = 23.
bool CKVSTabWnd::Create(int style, int location) {
  m_flat = style == 1 || style == 2;
  m_scrollBar = style == 2;
  m_location = m_flat ? 0 : location;
  const int textHeight = std::max(ToolkitGlobalData().textHeight, 13);
  m_tabsHeight = m_flat ? 17 + 2 : textHeight + 2 + 8;
  RecalcLayout();
  return true;
}

int CKVSTabWnd::TextWidth(const std::u16string& text) const {
  if (text.empty()) return 0;
  return ToolkitMeasurePort().GetTextExtent(text).cx;
}

// Drops characters from the end until the text with dots fits. At 10 pixels per character,
// "Settings" in a room of 60 becomes "Set...". In a room of 25 even "S..." is too wide, so dots go
// as well and "S." is left. If the first character alone does not fit, the result is empty.
std::u16string CKVSTabWnd::ShortenLabel(const std::u16string& label, int room) const {
  if (label.empty() || TextWidth(label.substr(0, 1)) > room) return {};
  if (TextWidth(label) <= room) return label;
  std::u16string text = label;
  while (text.size() > 1) {
    text.pop_back();
    if (TextWidth(text + u"...") <= room) return text + u"...";
  }
  // One character left: the dots alone decide.
  std::u16string dotted = text + u"...";
  while (!dotted.empty() && TextWidth(dotted) > room) dotted.pop_back();
  return dotted;
}

bool CKVSTabWnd::AddTab(QWidget* page, const std::u16string& label, int image) {
  if (!page || TabCount() >= kMaxTabs) return false;
  auto tab = std::make_unique<KVSTab>();
  tab->label = tab->shownLabel = label;
  tab->image = m_flat ? -1 : image;
  tab->page = page;
  page->setParent(this);
  m_tabs.push_back(std::move(tab));
  // Runs before the activation below, which takes the page's geometry from the area computed here.
  RecalcLayout();
  if (TabCount() == 1) return SetActiveTab(0);
  page->hide();
  return true;
}

// Returns the page without hiding, deleting or reparenting it; it stays a child of this widget
// until the caller moves it.
QWidget* CKVSTabWnd::RemoveTab(int index) {
  if (index < 0 || index >= TabCount()) return nullptr;
  QWidget* page = m_tabs[static_cast<size_t>(index)]->page;
  m_tabs.erase(m_tabs.begin() + index);
  if (m_active == index) {
    // Reset first, because the tab that slides into this index would otherwise count as already
    // active and never be shown. The right neighbour takes over, or the left one when the last tab
    // went: removing index 2 of three activates index 1.
    m_active = -1;
    if (!m_tabs.empty()) SetActiveTab(std::min(index, TabCount() - 1));
  } else if (m_active > index) {
    // The same page stays active; only its index has shifted.
    --m_active;
  }
  RecalcLayout();
  return page;
}

bool CKVSTabWnd::SetActiveTab(int index) {
  if (index < 0 || index >= TabCount()) return false;
  if (index == m_active) return true;
  // The very first page is shown without taking the focus from wherever it is.
  const bool hadActive = m_active >= 0;
  QWidget* old = GetActiveWnd();
  m_active = index;
  if (QWidget* page = GetActiveWnd()) {
    page->setGeometry(m_pageArea.left, m_pageArea.top, std::max(0, m_pageArea.right - m_pageArea.left - 1),
                      std::max(0, m_pageArea.bottom - m_pageArea.top));
    page->show();
    if (hadActive) page->setFocus();
  }
  // The old page goes only once the focus has left it: a page hidden with the focus inside hands
  // it down the window's tab chain, which may lead into another document window and activate it.
  if (old != nullptr) {
    QWidget* focus = QApplication::focusWidget();
    // Reached when setFocus did not move the focus out of the old page, for instance because the
    // new page accepts none.
    if (focus != nullptr && (focus == old || old->isAncestorOf(focus))) focus->clearFocus();
    old->hide();
  }
  update();
  // Called last, so the handler finds the new page shown and the old one hidden. Choosing the tab
  // that is already active does not call it.
  if (onActiveTabChanged) onActiveTabChanged(index);
  return true;
}

QWidget* CKVSTabWnd::GetActiveWnd() const {
  return m_active >= 0 && m_active < TabCount() ? m_tabs[static_cast<size_t>(m_active)]->page.data() : nullptr;
}

// Right and bottom edges are exclusive and tabs lie one pixel apart, so a point in the gap gives
// -1.
int CKVSTabWnd::TabAt(QPoint point) const {
  for (int i = 0; i < TabCount(); ++i) {
    const RECT& r = m_tabs[static_cast<size_t>(i)]->rect;
    if (point.x() >= r.left && point.x() < r.right && point.y() >= r.top && point.y() < r.bottom) return i;
  }
  return -1;
}

void CKVSTabWnd::SetStacked(bool stacked) {
  m_stacked = stacked;
  RecalcLayout();
}

void CKVSTabWnd::RecalcLayout() {
  const RECT client{0, 0, width(), height()};
  const int imageWidth = 0;
  for (auto& tab : m_tabs) {
    tab->fullWidth = TextWidth(tab->label) + imageWidth + 12;
    tab->shownLabel = tab->label;
  }
  // A stacked strip starts a new row where the next tab would not fit whole; one not laid out
  // yet keeps a single row.
  const int left = client.left + m_border;
  const int room = client.right - m_border - left;
  std::vector<int> rowOf(m_tabs.size(), 0);
  m_rows = 1;
  if (m_stacked && !m_flat && room > 0) {
    int x = left;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
      // The first test keeps a tab wider than the whole row from leaving an empty row before it.
      // In a room of 200, three tabs of 90 start at 0, 91 and 182; the third would end at 272 and
      // opens row two.
      if (x > left && x + m_tabs[i]->fullWidth > left + room) {
        ++m_rows;
        x = left;
      }
      rowOf[i] = m_rows - 1;
      x += m_tabs[i]->fullWidth + 1;
    }
  }
  const int stripHeight = m_tabsHeight + (m_rows - 1) * RowPitch();
  RECT tabs{left, client.top, client.right - m_border, client.bottom};
  // The top is computed from the bottom before the border is taken off it, which leaves exactly
  // the strip height between them unless the window is too short.
  if (m_flat || m_location == 0)
    tabs.top = std::max(client.top, tabs.bottom - m_border - stripHeight), tabs.bottom -= m_border;
  else
    tabs.bottom = tabs.top + stripHeight;
  m_tabsArea = tabs;
  RECT page{client.left + m_border + 1, client.top + m_border + 1, client.right - m_border - 1,
            client.bottom - m_border - 1};
  if (m_flat || m_location == 0)
    page.bottom = tabs.top;
  else
    page.top = tabs.bottom + 2 * m_border - 1;
  // In a very short window the strip would push the page area to a negative height; it becomes
  // empty instead.
  if (page.bottom < page.top) page.bottom = page.top;
  m_pageArea = page;
  // Tabs one after another at their full width; three-dimensional ones in one row shrink to fit,
  // and so does a stacked tab wider than a whole row.
  int x = tabs.left;
  int row = 0;
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    KVSTab& tab = *m_tabs[i];
    if (rowOf[i] != row) row = rowOf[i], x = tabs.left;
    const int top = tabs.top + row * RowPitch();
    int w = tab.fullWidth;
    if (m_rows > 1 && w > room) {
      w = room;
      tab.shownLabel = ShortenLabel(tab.label, w - imageWidth - 8);
    }
    tab.rect = {x, top, x + w, top + m_tabsHeight - 2};
    x = tab.rect.right + 1;
  }
  // Tabs narrower than the average keep their width, and what they leave over is split among the
  // wide ones. In a room of 300, widths 40, 200 and 200 have an average of 100 and a surplus of
  // 60, giving 40, 130 and 130.
  if (!m_flat && m_rows == 1 && x - tabs.left > room && !m_tabs.empty()) {
    const int average = room / TabCount();
    int surplus = 0;
    int wide = 0;
    for (auto& tab : m_tabs) {
      if (tab->fullWidth < average)
        surplus += average - tab->fullWidth;
      else
        ++wide;
    }
    x = tabs.left;
    for (auto& tab : m_tabs) {
      const int w = tab->fullWidth < average ? tab->fullWidth : average + (wide ? surplus / wide : 0);
      if (w < tab->fullWidth) tab->shownLabel = ShortenLabel(tab->label, w - imageWidth - 8);
      if (w < imageWidth + 4) tab->shownLabel.clear();
      tab->rect = {x, tabs.top, x + w, tabs.bottom - 2};
      x = tab->rect.right + 1;
    }
  }
  // Hidden pages are not resized here; each gets the current area when SetActiveTab shows it.
  if (QWidget* active = GetActiveWnd())
    active->setGeometry(page.left, page.top, std::max(0, page.right - page.left - 1), std::max(0, page.bottom - page.top));
  update();
}

void CKVSTabWnd::DoPaint(CKVMetaDC& port) {
  const CKVSGlobalData& colors = ToolkitGlobalData();
  port.FillSolidRectR({0, 0, width(), height()}, colors.buttonFace);
  for (int i = 0; i < TabCount(); ++i) {
    const KVSTab& tab = *m_tabs[static_cast<size_t>(i)];
    const RECT& r = tab.rect;
    const bool active = i == m_active;
    if (active) port.FillSolidRectR(r, 0xFFFFFF);
    port.FillSolidRectR({r.left, r.top, r.left + 1, r.bottom}, colors.buttonHighlight);
    port.FillSolidRectR({r.right - 1, r.top, r.right, r.bottom}, colors.darkShadow);
    // Flat tabs get a dark line along the bottom, the others a highlight along the top.
    port.FillSolidRectR({r.left, m_flat ? r.bottom - 1 : r.top, r.right, m_flat ? r.bottom : r.top + 1},
                        m_flat ? colors.darkShadow : colors.buttonHighlight);
    port.SetTextColor(colors.buttonText);
    port.DrawText(tab.shownLabel, r, 0x25);
  }
}

void CKVSTabWnd::paintEvent(QPaintEvent*) {
  // DoPaint draws through the port alone, so it does not depend on this painter.
  QPainter painter(this);
  CKVScreenDC port(nullptr, &painter);
  DoPaint(port);
}

void CKVSTabWnd::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RecalcLayout();
}

void CKVSTabWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = TabAt(event->position().toPoint());
  if (index >= 0) SetActiveTab(index);
}
