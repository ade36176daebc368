// The "Settings" page of the document properties sheet: the measurement and angle units and the
// drawing scale (kept in the sheet's working copy of the page setup), and the undo depth, the snap
// sensitivity and the default shadow offset, which the document keeps elsewhere. The page refuses
// to be left while one of its numbers cannot be taken.
#pragma once

#include <cstdint>

#include "documents/properties/doc_prop_page.h"

class CKVDocProps;

inline constexpr int32_t kSettingPageTemplateId = 114;

// Items of the page.
inline constexpr int32_t kSettingUnitList = 1064;
inline constexpr int32_t kSettingAngleList = 1065;
inline constexpr int32_t kSettingNoScaleRadio = 1001;
inline constexpr int32_t kSettingPredefinedRadio = 1025;
inline constexpr int32_t kSettingCustomRadio = 1026;
inline constexpr int32_t kSettingFamilyList = 1216;
inline constexpr int32_t kSettingScaleList = 1030;
inline constexpr int32_t kSettingPageTextEdit = 1027;
inline constexpr int32_t kSettingDrawingTextEdit = 1028;
inline constexpr int32_t kSettingUndoDepthEdit = 1031;
inline constexpr int32_t kSettingSnapEdit = 1032;
inline constexpr int32_t kSettingShadowRightEdit = 1023;
inline constexpr int32_t kSettingShadowDownEdit = 1024;

// The undo depth the page accepts, with application text 295 outside it.
inline constexpr int32_t kMinUndoDepth = 1;
inline constexpr int32_t kMaxUndoDepth = 1000;
inline constexpr int32_t kUndoDepthRangeMessage = 295;

class CSettingPage : public CDocPropPage {
 public:
  CSettingPage();
  ~CSettingPage() override;

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  bool OnKillActive() override { return ValidateValues(); }
  bool ValidateValues() override;
  void ApplyToDocument(CKalvenDoc& document) override;

 private:
  CKVDocProps& Props() const;
  void ConnectItems();
  void EnableScaleItems();
  void FillScaleList();
  void ShowScaleTexts();
  // The working texts from the chosen predefined row; metric rows get the unit's short name.
  void CopyPredefinedRow();
  void RecomputeScaleTexts();
  void OnUnitChanged();
  void OnFamilyChanged();
  void ReadScaleTexts();

  // Read by ValidateValues, written by ApplyToDocument.
  int32_t m_undoDepth = 0;
  int16_t m_snapSensitivity = 0;
  double m_shadowX = 0.0;
  double m_shadowY = 0.0;
};
