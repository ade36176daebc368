/*
 * Lays a private copy of the text out in the constructor, at the device's resolution, and
 * afterwards only draws slices of that layout. The layout is one tall column cut at every body
 * height. Preview and printing both end in DrawPage, which moves the wanted slice under the
 * margins and clips to it. Sheets count from 1 for the preview, pages from 0 inside. The print
 * handler is apart from this: one function shared by the whole program.
 */
#include "scripteditor/script_text_pages.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

namespace {

constexpr double kTwipsPerInch = 1440.0;

KVScriptPrintHandler& PrintHandler() {
  static KVScriptPrintHandler handler;
  return handler;
}

}  // namespace

KVScriptTextPages::KVScriptTextPages(const QTextDocument& text, QSizeF paper, double dpi, QMargins marginsTwips)
    : m_text(text.clone()), m_paper(paper) {
  const double scale = dpi / kTwipsPerInch;
  // At 600 dpi a margin of 1440 twips takes 600 pixels; the floor of one pixel keeps the body from
  // vanishing when the margins exceed the paper.
  m_body = QRectF(marginsTwips.left() * scale, marginsTwips.top() * scale,
                  std::max(1.0, paper.width() - (marginsTwips.left() + marginsTwips.right()) * scale),
                  std::max(1.0, paper.height() - (marginsTwips.top() + marginsTwips.bottom()) * scale));
  // The text's points become device pixels: lay it out at the device's resolution.
  QFont font = m_text->defaultFont();
  // A 10 point font at 600 dpi becomes 83 pixels; a font already sized in pixels reports a point
  // size of -1 and is left as it is.
  if (font.pointSizeF() > 0) font.setPixelSize(std::max(1, static_cast<int>(font.pointSizeF() * dpi / 72.0 + 0.5)));
  m_text->setDefaultFont(font);
  QTextFrameFormat frame = m_text->rootFrame()->frameFormat();
  // The body rectangle already leaves out the margins, so a margin of the root frame would inset
  // the text a second time.
  frame.setMargin(0);
  m_text->rootFrame()->setFrameFormat(frame);
  m_text->setPageSize(m_body.size());
}

// Defined here because the header only declares QTextDocument, and unique_ptr needs the complete
// type to delete it.
KVScriptTextPages::~KVScriptTextPages() = default;

int32_t KVScriptTextPages::GetSheetCount() const { return std::max(1, m_text->pageCount()); }

QRectF KVScriptTextPages::GetSheetRect() const { return QRectF(QPointF(0, 0), m_paper); }

void KVScriptTextPages::DrawSheet(QPainter& painter, int32_t sheet, const KVPreviewMapping&) {
  DrawPage(painter, sheet - 1);
}

void KVScriptTextPages::DrawPage(QPainter& painter, int32_t page) const {
  if (page < 0 || page >= GetSheetCount()) return;
  painter.save();
  const QRectF shown(0, page * m_body.height(), m_body.width(), m_body.height());
  // With a body 1000 pixels high, page 2 starts at 2000 in the layout, so it moves up by 2000 and
  // down by the top margin.
  painter.translate(m_body.left(), m_body.top() - shown.top());
  painter.setClipRect(shown);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = shown;
  context.palette.setColor(QPalette::Text, Qt::black);
  m_text->documentLayout()->draw(&painter, context);
  painter.restore();
}

bool KVScriptTextPages::PrintOn(QPagedPaintDevice& device) const {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int32_t page = 0; page < GetSheetCount(); ++page) {
    // Asked for before each page but the first, as the device starts on a fresh sheet; doing it
    // after each page would leave a blank one at the end.
    if (page > 0) device.newPage();
    DrawPage(painter, page);
  }
  return painter.end();
}

void SetScriptPrintHandler(KVScriptPrintHandler handler) { PrintHandler() = std::move(handler); }

const KVScriptPrintHandler& GetScriptPrintHandler() { return PrintHandler(); }
