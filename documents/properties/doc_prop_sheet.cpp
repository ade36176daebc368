/*
 * Turns a choice made on a page into a change of the sheet's working record, then recalculates the
 * private layout that the miniatures draw. The constructor adds the pages and ties the layout to
 * the record. ApplyPages carries the working state to the document, and ShowDocumentProperties
 * wraps one whole run: texts in, modal sheet, then a redraw after OK.
 */
#include "documents/properties/doc_prop_sheet.h"

#include <utility>

#include "dialogs/base/dialog_ids.h"
#include "documents/document_view.h"
#include "documents/kalven_doc.h"
#include "documents/printing/print_layout.h"
#include "documents/properties/doc_advanced_page.h"
#include "documents/properties/draw_page.h"
#include "documents/properties/general_page.h"
#include "documents/properties/layout_miniature.h"
#include "documents/properties/preview_page.h"
#include "documents/properties/print_page.h"
#include "documents/properties/setting_page.h"
#include "model/document/document.h"

namespace {

// AddPage answers the page as its base type; the cast back needs no check because the object was
// just made as a Page.
template <typename Page>
Page* AddDocPage(CKVPropertySheet& sheet) {
  return static_cast<Page*>(sheet.AddPage(std::make_unique<Page>()));
}

}  // namespace

// The pages must be added in the order of the kDocProp index constants, for example Printing
// fourth at index 3. ApplyPages also writes them in this order.
CDocPropDlg::CDocPropDlg(CKalvenDoc& document, QWidget* parent, int32_t firstPage)
    : CKVPropertySheet(u"Document Properties", parent, firstPage),
      m_document(&document),
      m_props(document.Model().GetDocProps()) {
  m_general = AddDocPage<CGeneralPage>(*this);
  m_draw = AddDocPage<CDrawPage>(*this);
  m_setting = AddDocPage<CSettingPage>(*this);
  m_print = AddDocPage<CPrintPage>(*this);
  m_preview = AddDocPage<CPreviewPage>(*this);
  m_advanced = AddDocPage<CDocAdvancedPage>(*this);
  m_layout = std::make_unique<CKVPrintLayout>(&document.Model());
  m_layout->SetPrinter(GetCurrentPrinterSettings(), false);
  // The layout gets the address of m_props, so a setter only has to change the record and
  // recalculate. m_props is declared before m_layout and therefore outlives it.
  m_layout->SetPageSetup(&m_props, true);
}

// Defined here because destroying m_layout needs the full CKVPrintLayout, which the header only
// declares.
CDocPropDlg::~CDocPropDlg() = default;

CKVDocument& CDocPropDlg::GetModel() const { return m_document->Model(); }

void CDocPropDlg::RecalculateLayout() { m_layout->Recalculate(); }

void CDocPropDlg::SetPageSizeKind(int32_t kind) {
  m_props.SetPageSizeKind(kind);
  RecalculateLayout();
}

void CDocPropDlg::SetPaperIndex(int32_t index) {
  m_props.SetPaperIndex(index);
  RecalculateLayout();
}

// The two texts are stored as a pair, so the height goes back in as it was. False for an equal
// text lets CDrawPage::OnSizeEdited skip marking the page modified.
bool CDocPropDlg::SetCustomWidthText(const std::u16string& text) {
  if (text == m_props.GetCustomWidthText()) return false;
  m_props.SetCustomTexts(text, m_props.GetCustomHeightText());
  RecalculateLayout();
  return true;
}

bool CDocPropDlg::SetCustomHeightText(const std::u16string& text) {
  if (text == m_props.GetCustomHeightText()) return false;
  m_props.SetCustomTexts(m_props.GetCustomWidthText(), text);
  RecalculateLayout();
  return true;
}

void CDocPropDlg::SetPageOrientation(int32_t orientation) {
  m_props.SetOrientation(orientation);
  RecalculateLayout();
}

void CDocPropDlg::SetPrintZoomMode(int32_t mode) {
  if (m_props.GetPrintLayout().sizeType == mode) return;
  m_props.GetPrintLayout().sizeType = mode;
  RecalculateLayout();
}

void CDocPropDlg::SetPrintZoom(double percent) {
  m_props.GetPrintLayout().zoom = percent;
  RecalculateLayout();
}

void CDocPropDlg::SetFitToPages(int32_t count) {
  m_props.GetPrintLayout().layoutInteger = count;
  RecalculateLayout();
}

// Both early returns come before the first write: without a printer the layout, the stored
// orientation and the page all stay as they were.
void CDocPropDlg::SetPrintOrientation(int32_t orientation) {
  if (m_props.GetStoredPaperOrientation() == orientation) return;
  if (!m_layout->HasPrinter()) return;
  m_layout->SetOrientation(orientation, false);
  m_props.SetStoredPaperOrientation(orientation);
  if (m_props.GetPageSizeKind() == CKVDocProps::kStoredPaper) m_props.SetOrientation(orientation);
  RecalculateLayout();
}

void CDocPropDlg::InitLayoutPreview(CLayoutMiniature& miniature) {
  miniature.SetDocument(&GetModel());
  miniature.GetTool().SetZoom(1.0, 1.0);
  miniature.SetLayout(m_layout.get());
}

void CDocPropDlg::RefreshLayoutPreview(QWidget* preview) {
  m_pageMiniatureStale = true;
  m_printMiniatureStale = true;
  if (preview != nullptr) preview->update();
}

bool CDocPropDlg::TakeMiniatureRefresh(const CDocPropPage& page) {
  // Only the Page and Printing pages have a mark; another page gets false. Both marks start true,
  // so the first request from either page answers true.
  bool* stale = &page == m_draw ? &m_pageMiniatureStale : &page == m_print ? &m_printMiniatureStale : nullptr;
  if (stale == nullptr) return false;
  return std::exchange(*stale, false);
}

// The cast is unchecked, so a page added to this sheet must derive from CDocPropPage.
CDocPropPage* CDocPropDlg::PageAt(int32_t index) const {
  return static_cast<CDocPropPage*>(GetPage(index));
}

bool CDocPropDlg::ApplyPages() {
  // The base asks every shown page to validate (their OnApply) and shows the first that refuses;
  // the item that page refused had the focus while hidden and takes it back now it is shown.
  if (!CKVPropertySheet::ApplyPages()) {
    if (CKVPropertyPage* page = GetActivePage(); page != nullptr && page->focusWidget() != nullptr) {
      page->focusWidget()->setFocus();
    }
    return false;
  }
  CKVDocument& model = GetModel();
  // Opened only after the shown pages have agreed, so a refusal leaves no user action behind.
  model.BeginUserAction(true);
  // Pages that were never shown are called too; CDrawPage, for one, then returns without writing.
  for (int32_t index = 0; index < GetPageCount(); ++index) PageAt(index)->ApplyToDocument(*m_document);
  model.EndUserAction(true);
  return true;
}

int32_t ShowDocumentProperties(CKalvenDoc& document, QWidget* parent, int32_t firstPage) {
  CKVDocument& model = document.Model();
  CDocPropDlg sheet(document, parent, firstPage);
  sheet.m_title = model.GetDocText(CKVDocument::DocText::kTitle);
  sheet.m_subject = model.GetDocText(CKVDocument::DocText::kSubject);
  sheet.m_author = model.GetDocText(CKVDocument::DocText::kAuthor);
  sheet.m_company = model.GetDocText(CKVDocument::DocText::kCompany);
  sheet.m_description = model.GetDocText(CKVDocument::DocText::kDescription);
  const int32_t result = sheet.DoModal();
  if (result != kIdOk) return result;
  CKVPrintLayout& layout = document.GetPrintLayout();
  layout.SetPrinter(GetCurrentPrinterSettings(), true);
  // The page may have another size or side: each window draws all of it again, not only what the
  // sheet covered, and its scroll bars and rulers follow.
  document.UpdateAllViews(nullptr, kHintRedrawRulers);
  document.UpdateAllViews(nullptr, kHintRedrawAll);
  return result;
}

int32_t CDocPropDlg::GetHelpId() const {
  const CKVPropertyPage* page = GetActivePage();
  return page == nullptr ? CKVPropertySheet::GetHelpId() : page->GetTemplateId();
}
