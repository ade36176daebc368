/*
 * Holds the constant tables the tool bars, palettes and output bar are described by, and paints
 * the status bar. The status bar keeps a list of panes and one separate simple text, and a flag
 * picks which of the two a paint shows. Setters only store a value and ask for a paint; the layout
 * is worked out afresh in each paint, so it follows the font and the width. Until SetIndicators
 * has filled the list, the pane accessors find no pane to work on.
 */
#include "shell/frame/app_bars.h"

#include <QPainter>

// The control id also fixes the toggle command: 59953 - 24552 = 35401. A changed id therefore
// moves its command too.
const KVToolBarRow kToolBarTable[kToolBarCount] = {
    {2537, 59953, 401, true, false}, {2540, 59952, 402, true, false}, {2543, 59954, 403, true, false},
    {2535, 59955, 404, true, false}, {2532, 59956, 405, true, false}, {2530, 59957, 406, true, false},
    {2531, 59958, 407, true, false}, {2539, 59959, 408, true, false}, {2542, 59960, 409, true, false},
    {2541, 59961, 410, true, false}, {2536, 59962, 411, true, false}, {472, 59963, 415, true, false},
    {2534, 59964, 412, true, false}, {477, 59966, 416, true, false},  {2546, 59967, 417, true, false},
    {2547, 59968, 418, true, false},
};
const KVToolBarRow kLibraryBarRow = {2544, 59969, 416, false, true};
const KVToolBarRow kOutputBarRow = {35353, 59970, 414, false, true};

const KVPaletteBarRow kPaletteBarTable[kPaletteBarCount] = {
    {59971, 2516}, {59972, 2517}, {59973, 2518}, {59976, 2522}, {59975, 474}, {59974, 476},
};

namespace {

// Only the first pane stretches; its 60 is a minimum, not a fixed width.
const CKalvenStatusBar::Pane kStatusPanes[] = {
    {0, u"", 60, true},          {37490, u"Data", 250, false}, {37491, u"Mouse", 180, false},
    {37466, u"Obj", 60, false},  {59140, u"OVR", 24, false},   {59138, u"NUM", 24, false},
    {59137, u"CAP", 24, false},
};

constexpr int kStatusPaneGap = 2;

}  // namespace

CKalvenStatusBar::CKalvenStatusBar(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool CKalvenStatusBar::SetIndicators() {
  // Copying the table again discards texts set since the last call.
  m_panes.assign(std::begin(kStatusPanes), std::end(kStatusPanes));
  update();
  return true;
}

uint32_t CKalvenStatusBar::GetItemID(int index) const {
  // A 0 does not prove the index was out of range, as the first pane's id is 0 too.
  return index >= 0 && index < GetPaneCount() ? m_panes[static_cast<size_t>(index)].id : 0;
}

std::u16string CKalvenStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetPaneCount() ? m_panes[static_cast<size_t>(index)].text : std::u16string();
}

void CKalvenStatusBar::SetPaneText(int index, const std::u16string& text) {
  if (index < 0 || index >= GetPaneCount()) return;
  m_panes[static_cast<size_t>(index)].text = text;
  // Unlike update(), repaint() draws at once, so the text shows even while the caller keeps the
  // event loop waiting.
  repaint();
}

void CKalvenStatusBar::SetSimple(bool simple) {
  // The panes keep their texts meanwhile and show them again when simple mode ends.
  m_simple = simple;
  update();
}

void CKalvenStatusBar::SetSimpleText(const std::u16string& text) {
  m_simpleText = text;
  update();
}

QSize CKalvenStatusBar::sizeHint() const { return {400, fontMetrics().height() + 8}; }

void CKalvenStatusBar::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (m_simple) {
    painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdU16String(m_simpleText));
    return;
  }
  // A pane is never narrower than its text, whatever the font.
  const auto paneWidth = [this](const Pane& pane) {
    return std::max(pane.width, fontMetrics().horizontalAdvance(QString::fromStdU16String(pane.text)) + 8);
  };
  int fixed = 0;
  for (const Pane& pane : m_panes) {
    if (!pane.stretch) fixed += paneWidth(pane) + kStatusPaneGap;
  }
  int x = 2;
  for (const Pane& pane : m_panes) {
    // The 4 is the left margin and the gap after this pane. With short texts the six others take
    // 562 + 12 = 574, so a bar 1000 wide leaves 422 here; below 638 this pane stays at 60 and the
    // last ones run past the right edge.
    const int width = pane.stretch ? std::max(pane.width, this->width() - fixed - 4) : paneWidth(pane);
    const QRect box(x, 2, width, height() - 4);
    painter.setPen(palette().mid().color());
    // An outline drawn with a one-pixel pen reaches one pixel beyond its rectangle to the right
    // and below.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(palette().windowText().color());
    painter.drawText(box.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QString::fromStdU16String(pane.text));
    x += width + kStatusPaneGap;
  }
}
