// The "Printing" page of the document properties sheet: print zoom (actual size, a percentage or
// fit to a number of sheets), paper orientation, the order of tiled sheets, where the page sits on
// its sheet and whether background pages print as sheets of their own. Every change recalculates
// the sheet's private layout and redraws its miniature. Its values are written to the document on
// every apply, shown or not.
#pragma once

#include <QPointer>

#include <cstdint>

#include "documents/properties/doc_prop_page.h"
#include "documents/properties/layout_miniature.h"

class CKVDocProps;

inline constexpr int32_t kPrintPageTemplateId = 115;

// Items of the page.
inline constexpr int32_t kPrintActualSizeRadio = 3042;
inline constexpr int32_t kPrintAdjustToRadio = 3043;
inline constexpr int32_t kPrintFitToRadio = 2278;
inline constexpr int32_t kPrintZoomCombo = 2280;
inline constexpr int32_t kPrintFitToList = 2279;
inline constexpr int32_t kPrintPortraitRadio = 3010;
inline constexpr int32_t kPrintLandscapeRadio = 3011;
inline constexpr int32_t kPrintDirectionCheck = 1000;
inline constexpr int32_t kPrintDirectionAcrossRadio = 3002;
inline constexpr int32_t kPrintDirectionDownRadio = 3000;
inline constexpr int32_t kPrintFirstJustification = 1237;  // nine buttons, row by row
inline constexpr int32_t kPrintJustificationCount = 9;
inline constexpr int32_t kPrintSetupButton = 3012;
inline constexpr int32_t kPrintBackgroundsCheck = 1001;
inline constexpr int32_t kPrintMiniatureFrame = 1246;

class CPrintPage : public CDocPropPage {
 public:
  CPrintPage();
  ~CPrintPage() override;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnCommand(int32_t id) override;
  void ApplyToDocument(CKalvenDoc& document) override;

  // Selects the row of that zoom, inserting one where the list has none; a zoom below the last
  // row leaves the list without a selection.
  void SelectZoom(int32_t zoom);
  CLayoutMiniature* GetMiniature() const { return m_miniature.data(); }

 private:
  CKVDocProps& Props() const;
  void ConnectItems();
  void SetPictures();
  void EnableZoomLists();
  void UpdateDirectionItems();
  void CheckJustification();
  void CheckOrientation();
  void RunPrinterSetup();
  void Recalculate();
  void RedrawMiniature();
  void DisableAll();

  QPointer<CLayoutMiniature> m_miniature;  // an item of the page
};
