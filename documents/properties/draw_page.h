// The "Page" page of the document properties sheet: how the drawing page gets its size (a
// standard paper, the printer's paper, the extent of the drawing or typed dimensions), its
// orientation, and beside them the miniature of how the page falls on printer sheets. The page
// edits the sheet's working copy; the sheet writes it to the document.
#pragma once

#include <QPointer>
#include <memory>

#include "documents/properties/doc_prop_page.h"
#include "documents/properties/layout_miniature.h"

class CKVButtonControl;
class CKVComboBoxControl;
class CKVEditControl;

inline constexpr int32_t kDrawPageTemplateId = 110;
inline constexpr int32_t kDrawPagePredefined = 1001;
inline constexpr int32_t kDrawPageSameAsPrinter = 1238;
inline constexpr int32_t kDrawPageFitToDrawing = 1239;
inline constexpr int32_t kDrawPageCustom = 1002;
inline constexpr int32_t kDrawPagePaperList = 1017;
inline constexpr int32_t kDrawPageWidthEdit = 1019;
inline constexpr int32_t kDrawPageHeightEdit = 1020;
inline constexpr int32_t kDrawPagePortrait = 1018;
inline constexpr int32_t kDrawPageLandscape = 1022;
inline constexpr int32_t kDrawPageMiniature = 1247;

class CDrawPage : public CDocPropPage {
 public:
  CDrawPage();
  ~CDrawPage() override;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnCommand(int32_t id) override;
  // With a custom size, both edits must be lengths above zero; a refused one keeps its text and
  // the focus.
  bool ValidateValues() override;
  // The size by its kind, then the orientation.
  void ApplyToDocument(CKalvenDoc& document) override;

  CLayoutMiniature* GetMiniature() const { return m_miniature.data(); }

 private:
  void EnableByKind(int32_t kind);
  // The working size as texts in the two edits, kept as the working custom size.
  void RefillSizeTexts();
  void RefreshMiniature();
  void TakePrinterPaper();
  void OnPaperChosen();
  void OnSizeEdited(int32_t id);

  std::unique_ptr<CKVButtonControl> m_predefined;
  std::unique_ptr<CKVButtonControl> m_sameAsPrinter;
  std::unique_ptr<CKVButtonControl> m_fitToDrawing;
  std::unique_ptr<CKVButtonControl> m_custom;
  std::unique_ptr<CKVComboBoxControl> m_paperList;
  std::unique_ptr<CKVEditControl> m_widthEdit;
  std::unique_ptr<CKVEditControl> m_heightEdit;
  std::unique_ptr<CKVButtonControl> m_portrait;
  std::unique_ptr<CKVButtonControl> m_landscape;
  QPointer<CLayoutMiniature> m_miniature;  // an item of the page
};
