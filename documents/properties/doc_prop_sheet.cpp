#include "documents/properties/doc_prop_sheet.h"

#include "documents/kalven_doc.h"
#include "documents/printing/print_layout.h"
#include "documents/properties/doc_advanced_page.h"
#include "documents/properties/draw_page.h"
#include "documents/properties/general_page.h"
#include "documents/properties/preview_page.h"
#include "documents/properties/print_page.h"
#include "documents/properties/setting_page.h"
#include "model/document/document.h"

namespace {

template <typename Page>
Page* AddDocPage(CKVPropertySheet& sheet) {
  return static_cast<Page*>(sheet.AddPage(std::make_unique<Page>()));
}

}  // namespace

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
  m_layout->SetPageSetup(&m_props, true);
}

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

void CDocPropDlg::SetPrintOrientation(int32_t orientation) {
  if (m_props.GetStoredPaperOrientation() == orientation) return;
  if (!m_layout->HasPrinter()) return;
  m_layout->SetOrientation(orientation, false);
  m_props.SetStoredPaperOrientation(orientation);
  if (m_props.GetPageSizeKind() == CKVDocProps::kStoredPaper) m_props.SetOrientation(orientation);
  RecalculateLayout();
}

void CDocPropDlg::RefreshLayoutPreview(QWidget* preview) { (void)preview; }

CDocPropPage* CDocPropDlg::PageAt(int32_t index) const {
  return static_cast<CDocPropPage*>(GetPage(index));
}

bool CDocPropDlg::ApplyPages() {
  for (int32_t index = 0; index < GetPageCount(); ++index) {
    CDocPropPage* page = PageAt(index);
    if (page->IsInitialised() && !page->ValidateValues()) {
      SetActivePage(index);
      return false;
    }
  }
  CKVDocument& model = GetModel();
  model.BeginUserAction(true);
  for (int32_t index = 0; index < GetPageCount(); ++index) PageAt(index)->ApplyToDocument(*m_document);
  model.EndUserAction(true);
  return true;
}

int32_t CDocPropDlg::GetHelpId() const {
  const CKVPropertyPage* page = GetActivePage();
  return page == nullptr ? CKVPropertySheet::GetHelpId() : page->GetTemplateId();
}
