// The text sheet's "Font" page: face, script, size, colour with transparency, the four style
// bits, raised or lowered, and character spacing. It is loaded from one character row with a mask
// of what is the same over the whole edited range; what differs shows as indeterminate and stays
// untouched unless the user changes it. The owner reads the values whose change flags are set.
#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>

#include "dialogs/base/property_sheet.h"
#include "model/base/color/color.h"

class CCommonColorComboBox;
class CLanguagesComboBox;
class CKVCharacterRow;
class CKVDocument;
class QComboBox;

// Change flags: a set flag means the user changed that value.
inline constexpr uint32_t kFontPageBold = 0x1;
inline constexpr uint32_t kFontPageItalic = 0x2;
inline constexpr uint32_t kFontPageUnderline = 0x4;
inline constexpr uint32_t kFontPageStrikethrough = 0x8;
inline constexpr uint32_t kFontPageFace = 0x200;
inline constexpr uint32_t kFontPageLanguage = 0x400;
inline constexpr uint32_t kFontPageSize = 0x800;
inline constexpr uint32_t kFontPageColor = 0x1000;
inline constexpr uint32_t kFontPagePosition = 0x2000;
inline constexpr uint32_t kFontPageSpacing = 0x4000;

// Bits of the uniformity mask given to Load: the four style bits, then size, face, script and
// position.
inline constexpr uint32_t kFontSameSize = 0x10000;
inline constexpr uint32_t kFontSameFace = 0x40000;
inline constexpr uint32_t kFontSameLanguage = 0x80000;
inline constexpr uint32_t kFontSamePosition = 0x100000;
// What an owner passes when it edits no range.
inline constexpr uint32_t kFontAllSame = 0x7F00FF;

// The page's item ids.
inline constexpr int32_t kFontPageBoldButton = 8008;
inline constexpr int32_t kFontPageItalicButton = 8009;
inline constexpr int32_t kFontPageUnderlineButton = 8010;
inline constexpr int32_t kFontPageStrikeButton = 8016;
inline constexpr int32_t kFontPageSuperscriptButton = 1000;
inline constexpr int32_t kFontPageSubscriptButton = 1001;
inline constexpr int32_t kFontPageFaceList = 8011;
inline constexpr int32_t kFontPageSizeList = 8012;
inline constexpr int32_t kFontPageLanguageList = 1158;
inline constexpr int32_t kFontPageColorList = 8017;
inline constexpr int32_t kFontPageSpacingEdit = 1169;

// Three-state values of the buttons.
inline constexpr uint8_t kFontStateOff = 0;
inline constexpr uint8_t kFontStateOn = 1;
inline constexpr uint8_t kFontStateMixed = 2;

// Largest font size the page accepts; a larger one becomes this.
inline constexpr int32_t kFontPageMaxSize = 1670;

class CKVFontPage : public CKVPropertyPage {
 public:
  CKVFontPage();
  ~CKVFontPage() override;

  // Called before the sheet opens. `sameMask` says which attributes are the same over the range.
  void Load(const CKVCharacterRow& row, uint32_t sameMask, CKVDocument* document);

  bool OnInitDialog() override;
  // Reads the items back and checks the size; false keeps the page active.
  bool OnKillActive() override;
  // After Apply Now: the values count as unchanged again.
  void AfterApply();

  uint32_t GetChangeFlags() const { return m_changeFlags; }
  // The values, each meaningful when its flag is set. A state is kFontStateOff, On or Mixed.
  uint8_t GetStyleState(uint32_t styleFlag) const;
  // The style byte with the changed bits as the user set them and the others from `current`.
  uint8_t MergeStyle(uint8_t current) const;
  int32_t GetFont() const { return m_font; }
  int32_t GetLanguage() const { return m_language; }
  int32_t GetSize() const { return m_size; }
  const KV_COLOR_WA& GetColor() const { return m_color; }
  // 1 raised, 2 lowered, 0 normal.
  uint8_t GetPosition() const;
  double GetSpacing() const { return m_spacing; }

 private:
  void MarkChanged(uint32_t flag);
  void OnStyleClicked(int32_t id);
  void OnFaceChosen();
  void OnLanguageChosen();
  void OnColorChosen();
  void FillFaceList();
  void FillSizeList();
  void FillLanguageList();
  bool ValidateSize();
  uint8_t ButtonState(int32_t id) const;
  void SetButtonState(int32_t id, uint8_t state);
  // The stored byte of a style or position button.
  uint8_t* StateOf(int32_t id);

  CKVDocument* m_document = nullptr;  // not owned
  int m_unit = 0;
  int32_t m_font = -1;
  int32_t m_language = -1;
  int32_t m_size = -1;
  KV_COLOR_WA m_color;
  uint8_t m_bold = kFontStateOff;
  uint8_t m_italic = kFontStateOff;
  uint8_t m_underline = kFontStateOff;
  uint8_t m_strike = kFontStateOff;
  uint8_t m_superscript = kFontStateOff;
  uint8_t m_subscript = kFontStateOff;
  double m_spacing = 0.0;
  uint32_t m_changeFlags = 0;
  bool m_showing = false;  // the page itself is filling the items

  QPointer<QComboBox> m_faceList;  // items of the page
  QPointer<QComboBox> m_sizeList;
  QPointer<CCommonColorComboBox> m_colorList;
  std::unique_ptr<CLanguagesComboBox> m_languageList;
};
