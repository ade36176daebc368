// The "Document Properties" sheet. Its pages edit a private copy of the document's page-setup
// record, the five descriptive texts and a private print layout switched to that copy, so the
// Page and Printing miniatures follow the user's choices without touching the document. OK and
// Apply Now first let every shown page check its fields (a refusal keeps the sheet open and
// writes nothing), then write every page inside one user action: one undo step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/base/property_sheet.h"
#include "model/document/doc_props.h"

class CDocPropPage;
class CDrawPage;
class CDocAdvancedPage;
class CGeneralPage;
class CKalvenDoc;
class CKVDocument;
class CKVPrintLayout;
class CLayoutMiniature;
class CPreviewPage;
class CPrintPage;
class CSettingPage;
class QWidget;

inline constexpr int32_t kDocPropCaptionId = 37494;

// The pages' places in the sheet.
inline constexpr int32_t kDocPropGeneralIndex = 0;
inline constexpr int32_t kDocPropPageIndex = 1;
inline constexpr int32_t kDocPropSettingsIndex = 2;
inline constexpr int32_t kDocPropPrintingIndex = 3;
inline constexpr int32_t kDocPropPreviewIndex = 4;
inline constexpr int32_t kDocPropAdvancedIndex = 5;

class CDocPropDlg : public CKVPropertySheet {
 public:
  // The five texts start empty: the caller fills them from the document before DoModal.
  CDocPropDlg(CKalvenDoc& document, QWidget* parent, int32_t firstPage = 0);
  ~CDocPropDlg() override;

  CKalvenDoc& GetDoc() const { return *m_document; }
  CKVDocument& GetModel() const;

  // ---- working state the pages share ----
  CKVDocProps& GetWorkingProps() { return m_props; }
  const CKVDocProps& GetWorkingProps() const { return m_props; }
  CKVPrintLayout& GetLayout() { return *m_layout; }

  std::u16string m_title;
  std::u16string m_subject;
  std::u16string m_author;
  std::u16string m_company;
  std::u16string m_description;

  // Each recalculates the private layout.
  void SetPageSizeKind(int32_t kind);
  void SetPaperIndex(int32_t index);
  // True, after storing and recalculating, only when the text differs from the stored one.
  bool SetCustomWidthText(const std::u16string& text);
  bool SetCustomHeightText(const std::u16string& text);
  void SetPageOrientation(int32_t orientation);
  void SetPrintZoomMode(int32_t mode);
  void SetPrintZoom(double percent);
  void SetFitToPages(int32_t count);
  // Only when the printer takes the orientation; a page sized like the printer paper turns too.
  void SetPrintOrientation(int32_t orientation);
  // The miniature draws the private layout over the document.
  void InitLayoutPreview(CLayoutMiniature& miniature);
  // Redraws the miniature in the window (the Page or the Printing page's host) and marks both
  // pages' miniatures for a redraw when they are next shown.
  void RefreshLayoutPreview(QWidget* preview);
  // Whether the page's miniature is to be redrawn as it is shown; the mark is cleared. The Page
  // and Printing pages ask this in their OnSetActive.
  bool TakeMiniatureRefresh(const CDocPropPage& page);

  CGeneralPage* GetGeneralPage() const { return m_general; }
  CDrawPage* GetDrawPage() const { return m_draw; }
  CSettingPage* GetSettingPage() const { return m_setting; }
  CPrintPage* GetPrintPage() const { return m_print; }
  CPreviewPage* GetPreviewPage() const { return m_preview; }
  CDocAdvancedPage* GetAdvancedPage() const { return m_advanced; }

  // Every shown page validates, then every page writes in one user action; false, with nothing
  // written and the refusing page active, when a page refuses.
  bool ApplyPages() override;
  // The help topic of the active page is its template id.
  int32_t GetHelpId() const override;

 private:
  void RecalculateLayout();
  CDocPropPage* PageAt(int32_t index) const;

  CKalvenDoc* m_document;  // not owned
  CKVDocProps m_props;
  std::unique_ptr<CKVPrintLayout> m_layout;
  CGeneralPage* m_general = nullptr;  // the pages are owned by the sheet's page stack
  CDrawPage* m_draw = nullptr;
  CSettingPage* m_setting = nullptr;
  CPrintPage* m_print = nullptr;
  CPreviewPage* m_preview = nullptr;
  CDocAdvancedPage* m_advanced = nullptr;
  bool m_pageMiniatureStale = true;
  bool m_printMiniatureStale = true;
};

// File > Document Properties...: the sheet over the document, its texts from the document; after
// OK the document's own print layout takes the current printer again. Answers the sheet's result.
int32_t ShowDocumentProperties(CKalvenDoc& document, QWidget* parent, int32_t firstPage = 0);
