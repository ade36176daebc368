/*
 * Shows one or two sheets of a print source under a tool bar and turns the bar's commands into
 * page and zoom changes. Changes of page, page count and zoom all end in SetCurrentPage, which
 * clamps the page, reports the new page text and repaints. Painting asks GetSheetScreenRect for
 * each sheet's place and lets the source draw through a painter scaled to fit. Printing and
 * closing are left to the callbacks, and a missing source or tool bar is tolerated throughout.
 */
#include "toolkit/preview/print_preview_view.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <memory>

#include "toolkit/bars/bar_painter.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/bars/tool_bar_button.h"

namespace {

constexpr int kPreviewGap = 8;  // pixels around and between the sheets
// Level 0 fits the sheet to its slot and each level adds that size once more, so level 2 is three
// times the fitted size.
constexpr int kPreviewMaxZoomLevel = 2;
// The preview's buttons with the texts they show while no image is registered for them.
struct PreviewButtonRow {
  uint32_t command;
  const char16_t* text;
};
constexpr PreviewButtonRow kPreviewButtons[] = {
    {kIdPreviewPrint, u"&Print..."},    {kIdPreviewNext, u"&Next Page"},   {kIdPreviewPrev, u"Pre&v Page"},
    {kIdPreviewNumPage, kPreviewTwoPages}, {kIdPreviewZoomIn, u"Zoom &In"}, {kIdPreviewZoomOut, u"Zoom &Out"},
    {kIdPreviewClose, u"&Close"}};

std::u16string PreviewNumber(int32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

CKVSPrintPreviewView::CKVSPrintPreviewView(KVPreviewSheetSource* source, QWidget* parent)
    : QWidget(parent), m_source(source) {
  // The preview itself takes the keyboard when its window comes up, so that Escape reaches it.
  setFocusPolicy(Qt::StrongFocus);
  // A bar that cannot be made leaves the preview working without buttons.
  auto* bar = new CKVSToolBar(this);
  if (bar->CreateEx(kCbrsAlignTop | kCbrsBorderBottom | kCbrsFlyby | kCbrsTooltips)) {
    // Every button is there whether or not the program registered images for these commands;
    // Print shows its text next to its image.
    for (const PreviewButtonRow& row : kPreviewButtons) {
      const std::u16string text = row.text;
      auto button = std::make_unique<CKVSToolbarButton>(row.command, -1, &text, false, false);
      if (row.command == kIdPreviewPrint) button->m_showText = true;
      bar->InsertButton(button);
    }
    m_toolBar = bar;
    LayoutToolBar();
  } else {
    delete bar;
  }
}

CKVSPrintPreviewView::~CKVSPrintPreviewView() = default;

void CKVSPrintPreviewView::SetSource(KVPreviewSheetSource* source) {
  m_source = source;
  // The new source may have fewer sheets, so the current page is clamped again.
  if (m_source != nullptr) SetCurrentPage(m_currentPage);
}

int32_t CKVSPrintPreviewView::GetPagesShown() const {
  const int32_t sheets = m_source != nullptr ? m_source->GetSheetCount() : 0;
  // This is the number in effect, not the one chosen: zooming in or having fewer than two sheets
  // forces 1. m_pagesShown is left alone, so zooming out brings two pages back.
  return m_zoomLevel > 0 || sheets < 2 ? 1 : m_pagesShown;
}

void CKVSPrintPreviewView::SetPagesShown(int32_t pages) {
  m_pagesShown = pages == 2 ? 2 : 1;
  SetCurrentPage(m_currentPage);
}

void CKVSPrintPreviewView::SetCurrentPage(int32_t page) {
  const int32_t sheets = m_source != nullptr ? m_source->GetSheetCount() : 0;
  // The last page is the highest one that still fills the view: with 5 sheets and two shown it is
  // 4, giving 4 and 5. Without sheets it is 1.
  const int32_t last = std::max(1, sheets - GetPagesShown() + 1);
  m_currentPage = std::clamp(page, 1, last);
  PageNumberChanged();
  update();
}

std::u16string CKVSPrintPreviewView::GetPageNumberText() const {
  if (GetPagesShown() == 1) return u"Page " + PreviewNumber(m_currentPage);
  // With two pages shown, the clamp in SetCurrentPage keeps the second number within the sheet
  // count.
  return u"Pages " + PreviewNumber(m_currentPage) + u"-" + PreviewNumber(m_currentPage + 1);
}

void CKVSPrintPreviewView::PageNumberChanged() {
  if (onPageNumber) onPageNumber(GetPageNumberText());
}

bool CKVSPrintPreviewView::OnCommand(uint32_t id, uint32_t code) {
  (void)code;
  switch (id) {
    case kIdPreviewNext:
      // Next and previous move by a single sheet even with two shown, and SetCurrentPage stops
      // them at either end.
      SetCurrentPage(m_currentPage + 1);
      return true;
    case kIdPreviewPrev:
      SetCurrentPage(m_currentPage - 1);
      return true;
    case kIdPreviewNumPage:
      SetPagesShown(GetPagesShown() == 1 ? 2 : 1);
      return true;
    case kIdPreviewZoomIn:
      m_zoomLevel = std::min(m_zoomLevel + 1, kPreviewMaxZoomLevel);
      // Zooming can change how many pages show, and with it the last allowed page. Zooming out on
      // page 5 of 5 with two pages chosen moves to page 4.
      SetCurrentPage(m_currentPage);
      return true;
    case kIdPreviewZoomOut:
      m_zoomLevel = std::max(m_zoomLevel - 1, 0);
      SetCurrentPage(m_currentPage);
      return true;
    case kIdPreviewPrint:
      if (onPrint) onPrint();
      return true;
    case kIdPreviewClose:
      if (onClose) onClose();
      return true;
    default:
      return false;
  }
}

bool CKVSPrintPreviewView::OnUpdateCommand(CKVSCmdUI& ui) {
  const int32_t sheets = m_source != nullptr ? m_source->GetSheetCount() : 0;
  switch (ui.GetID()) {
    case kIdPreviewNumPage: {
      const bool one = GetPagesShown() == 1;
      // The button names the layout it would switch to, not the current one. It is disabled while
      // zoomed in, when one page is forced, and when there is no second sheet to show.
      ui.SetText(one ? kPreviewTwoPages : kPreviewOnePage);
      ui.Enable(!IsZoomedIn() && !(one && sheets < 2));
      return true;
    }
    case kIdPreviewNext:
      // With 5 sheets and two shown, page 4 gives 4 + 2 = 6, which is past the end, so the button
      // is disabled.
      ui.Enable(m_currentPage + GetPagesShown() <= sheets);
      return true;
    case kIdPreviewPrev:
      ui.Enable(m_currentPage > 1);
      return true;
    case kIdPreviewZoomIn:
      ui.Enable(m_zoomLevel < kPreviewMaxZoomLevel);
      return true;
    case kIdPreviewZoomOut:
      ui.Enable(m_zoomLevel > 0);
      return true;
    case kIdPreviewPrint:
    case kIdPreviewClose:
      ui.Enable(true);
      return true;
    default:
      return false;
  }
}

bool CKVSPrintPreviewView::event(QEvent* event) {
  if (DeliverCommandEvent(*this, event)) return true;
  return QWidget::event(event);
}

void CKVSPrintPreviewView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    OnCommand(kIdPreviewClose, 0);
    return;
  }
  QWidget::keyPressEvent(event);
}

void CKVSPrintPreviewView::LayoutToolBar() {
  if (m_toolBar == nullptr) return;
  const SIZE size = m_toolBar->CalcFixedLayout(true, true);
  m_toolBar->setGeometry(0, 0, width(), std::max(0, static_cast<int>(size.cy)));
  m_toolBar->show();
}

void CKVSPrintPreviewView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutToolBar();
}

QRect CKVSPrintPreviewView::SheetArea() const {
  // QRect's bottom is the last row inside the bar, so the sheets start one below it.
  const int top = m_toolBar != nullptr ? m_toolBar->geometry().bottom() + 1 : 0;
  return QRect(0, top, width(), std::max(0, height() - top));
}

// The place of one shown sheet, counted from 0, or an empty rectangle when there is nothing to
// show. For two sheets of 792 by 1056 in an area 816 wide and 600 high, the gaps leave 800 by 584
// and each slot is 396 wide. The scale is the smaller of 0.5 and about 0.55, so a sheet becomes
// 396 by 528; the second starts at 8 + 404 = 412.
QRect CKVSPrintPreviewView::GetSheetScreenRect(int index) const {
  const int32_t shown = GetPagesShown();
  if (m_source == nullptr || index < 0 || index >= shown ||
      m_currentPage + index > m_source->GetSheetCount()) {
    return {};
  }
  const QRectF sheet = m_source->GetSheetRect();
  if (sheet.width() <= 0 || sheet.height() <= 0) return {};
  const QRect area = SheetArea().adjusted(kPreviewGap, kPreviewGap, -kPreviewGap, -kPreviewGap);
  const double slotWidth = (area.width() - kPreviewGap * (shown - 1)) / static_cast<double>(shown);
  double scale = std::min(slotWidth / sheet.width(), area.height() / sheet.height());
  scale *= 1 + m_zoomLevel;
  // A window smaller than the gaps gives a scale of zero or less, and no sheet is placed.
  if (scale <= 0) return {};
  const int w = static_cast<int>(sheet.width() * scale);
  const int h = static_cast<int>(sheet.height() * scale);
  const int slotLeft = area.left() + static_cast<int>(index * (slotWidth + kPreviewGap));
  const int x = slotLeft + (static_cast<int>(slotWidth) - w) / 2;
  // Zoomed in, the sheet's top stays in view.
  const int y = m_zoomLevel > 0 ? area.top() : area.top() + (area.height() - h) / 2;
  return QRect(x, y, w, h);
}

void CKVSPrintPreviewView::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  const QRect area = SheetArea();
  painter.fillRect(area, QColor(128, 128, 128));
  if (m_source == nullptr) return;
  const QRectF sheet = m_source->GetSheetRect();
  for (int index = 0; index < GetPagesShown(); ++index) {
    const QRect screen = GetSheetScreenRect(index);
    // Skipping empty places also keeps the divisions below from meeting a sheet of zero width or
    // height.
    if (screen.isEmpty()) continue;
    painter.save();
    // A zoomed sheet can be larger than the area, so its drawing is cut off at the area's edges.
    painter.setClipRect(screen.intersected(area));
    painter.fillRect(screen, Qt::white);
    KVPreviewMapping mapping;
    // The scale is taken again from the rounded rectangle, so the drawing matches the white paper
    // exactly. At a scale of 0.5, a sheet whose left is -20 has its origin 10 pixels inside the
    // paper's edge.
    mapping.scaleX = screen.width() / sheet.width();
    mapping.scaleY = screen.height() / sheet.height();
    // Printer pixels count from the printable corner, which lies inside the paper's corner.
    mapping.offsetX = screen.left() - sheet.left() * mapping.scaleX;
    mapping.offsetY = screen.top() - sheet.top() * mapping.scaleY;
    // The translation comes first so that the offset stays in screen pixels; after scale() it
    // would be scaled as well.
    painter.translate(mapping.offsetX, mapping.offsetY);
    painter.scale(mapping.scaleX, mapping.scaleY);
    m_source->DrawSheet(painter, m_currentPage + index, mapping);
    // Restoring before the border drops the scale and the clip, so the outline is drawn in plain
    // widget pixels.
    painter.restore();
    painter.setPen(Qt::black);
    // A one-pixel pen makes drawRect cover one pixel more each way, hence the -1.
    painter.drawRect(screen.adjusted(0, 0, -1, -1));
  }
}
