/*
 * Feeds the sheets of a document's print layout to the toolkit's preview view. The source builds
 * the print page list once and uses it for counting, finding and drawing sheets, so those three
 * agree with one another. The view owns the source, and asks it for the sheet when told to show a
 * document page.
 */
#include "documents/printing/print_preview.h"

#include <QPainter>

#include <algorithm>

#include "documents/printing/print_job.h"
#include "documents/printing/print_layout.h"
#include "documents/printing/sheet_printer.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/bars/tool_bar_button.h"

namespace {

constexpr char16_t kPreviewNumPageText[] = u"&One Page";

}  // namespace

// The document and the layout are held by reference and must outlive the source. The page list is
// not rebuilt afterwards.
CKVDocumentSheetSource::CKVDocumentSheetSource(CKVDocument& document, CKVPrintLayout& layout,
                                               bool backgroundsSeparately)
    : m_document(document),
      m_layout(layout),
      m_pageList(BuildPrintPageList(document, backgroundsSeparately)) {}

int32_t CKVDocumentSheetSource::GetSheetCount() const {
  return PrintableSheetCount(m_layout, static_cast<int32_t>(m_pageList.size()));
}

int32_t CKVDocumentSheetSource::FindSheetOfPage(int32_t pageIndex) const {
  // Sheets hold positions of the print page list, not document page indexes.
  const auto found = std::find(m_pageList.begin(), m_pageList.end(), pageIndex);
  // A page that is not printed falls back to the first sheet.
  if (found == m_pageList.end()) return 1;
  const auto position = static_cast<int32_t>(found - m_pageList.begin());
  // With the list 0, 2, 3 and two pages a sheet, page 3 has position 2 and is found on sheet 2. A
  // page spread over several sheets gives its first one.
  for (int32_t sheet = 0; sheet < GetSheetCount(); ++sheet) {
    const auto [first, last] = m_layout.GetSheetPages(sheet);
    if (position >= first && position <= last) return sheet + 1;
  }
  return 1;
}

QRectF CKVDocumentSheetSource::GetSheetRect() const {
  // Layout lengths are at the print zoom; the preview shows printer pixels.
  const double factor = m_layout.GetPrintZoom() / 100.0;
  const auto rect = m_layout.GetSheetRect();
  return QRectF(QPointF(rect[0] * factor, rect[1] * factor),
                QPointF(rect[2] * factor, rect[3] * factor));
}

void CKVDocumentSheetSource::DrawSheet(QPainter& painter, int32_t sheet,
                                       const KVPreviewMapping& mapping) {
  PrintSheet(painter, m_document, m_layout, m_pageList, sheet, mapping);
}

CKVPrintPreviewView::CKVPrintPreviewView(CKVDocument& document, CKVPrintLayout& layout,
                                         QWidget* parent, bool backgroundsSeparately)
    : CKVSPrintPreviewView(nullptr, parent),
      m_sheets(std::make_unique<CKVDocumentSheetSource>(document, layout, backgroundsSeparately)) {
  // The base class is constructed before m_sheets exists, so it starts with a null source and gets
  // the real one here.
  SetSource(m_sheets.get());
  // The one/two page button says what it does in words; the updates change them as it toggles.
  if (CKVSToolBar* bar = GetToolBar()) {
    if (CKVSToolbarButton* pages = bar->GetButton(bar->CommandToIndex(kIdPreviewNumPage))) {
      pages->m_text = kPreviewNumPageText;
      pages->m_showText = true;
      bar->AdjustLayout();
    }
  }
}

// m_sheets is destroyed before the base class, which must not be left pointing at it.
CKVPrintPreviewView::~CKVPrintPreviewView() { SetSource(nullptr); }

// The view owns the paper from here on, and the layout must outlive it. The current page is set
// again because other paper can change the sheet count.
void CKVPrintPreviewView::KeepPaper(std::unique_ptr<CKVPdfPaper> paper) {
  m_paper = std::move(paper);
  SetCurrentPage(GetCurrentPage());
  update();
}

void CKVPrintPreviewView::ShowDocumentPage(int32_t pageIndex) {
  SetCurrentPage(m_sheets->FindSheetOfPage(pageIndex));
}
