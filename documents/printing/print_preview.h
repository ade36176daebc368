// The program's print preview: the sheets of a document as its print layout places them, drawn
// with the printer port in preview mode into the toolkit's preview view.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/preview/print_preview_view.h"

class CKVDocument;
class CKVPdfPaper;
class CKVPrintLayout;

// The sheets of one document for a preview.
class CKVDocumentSheetSource : public KVPreviewSheetSource {
 public:
  // Neither is owned; both must outlive the source.
  CKVDocumentSheetSource(CKVDocument& document, CKVPrintLayout& layout,
                         bool backgroundsSeparately = false);

  int32_t GetSheetCount() const override;
  QRectF GetSheetRect() const override;
  void DrawSheet(QPainter& painter, int32_t sheet, const KVPreviewMapping& mapping) override;
  // The first sheet (from 1) that holds the document page (from 0); 1 for a page not printed.
  int32_t FindSheetOfPage(int32_t pageIndex) const;

 private:
  CKVDocument& m_document;
  CKVPrintLayout& m_layout;
  std::vector<int32_t> m_pageList;
};

class CKVPrintPreviewView : public CKVSPrintPreviewView {
 public:
  CKVPrintPreviewView(CKVDocument& document, CKVPrintLayout& layout, QWidget* parent = nullptr,
                      bool backgroundsSeparately = false);
  ~CKVPrintPreviewView() override;

  // Shows the first sheet that holds the document page (from 0) the drawing view shows.
  void ShowDocumentPage(int32_t pageIndex);
  // Keeps the paper the layout was put on for this preview until the preview goes.
  void KeepPaper(std::unique_ptr<CKVPdfPaper> paper);

 private:
  std::unique_ptr<CKVPdfPaper> m_paper;  // first in, last out: the layout goes back after the sheets
  std::unique_ptr<CKVDocumentSheetSource> m_sheets;
};
